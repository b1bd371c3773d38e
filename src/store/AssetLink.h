#pragma once
#include <string>
#include <type_traits>

#include "platform/storage/Json.h"

struct Template;

// A catalogue record's link to a picture or a template object, by the name the content gave it
// ("product/3", "box/3", "icon/Milk"). The catalogue asset names it: {"name":"box/3"}.
// Written into a save file it is an asset reference like any other, {"instanceID":N}: the
// identity the asset has in this run, which a later run need not give the same asset.
struct AssetLink {
  std::string name;  ///< empty links to nothing

  int instanceID() const;              // 0 for an empty link; the same name gets the same number all run
  const Template* AsTemplate() const;  // nullptr when no template is registered under the name
  static std::string NameOf(int instanceID);  // "" for a number this run never gave out

  // The two forms differ, so the walk tells the record writer from a reader by its type.
  template <class V>
  void Fields(V& v) {
    if constexpr (std::is_same_v<V, Json::detail::FieldWriter>) {
      int id = instanceID();
      v("instanceID", id);
    } else {
      int id = 0;
      v("instanceID", id);
      if (id != 0) name = NameOf(id);
      v("name", name);
    }
  }

  bool operator==(const AssetLink&) const = default;
};

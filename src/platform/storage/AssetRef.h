#pragma once

// A record's reference to a picture or template object: the asset's identity within one run.
// Written in JSON as {"instanceID":N}; a later run may not find the same asset under it.
struct AssetRef {
  int instanceID = 0;  ///< 0 refers to nothing

  template <class V>
  void Fields(V& v) {
    v("instanceID", instanceID);
  }

  bool operator==(const AssetRef&) const = default;
};

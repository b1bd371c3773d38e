#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/storage/Json.h"

// Asset records: the game's static data (catalogue, quests, looks of people), loaded by name
// from "<root>/<name>.json". Each name is read once per run into one shared instance; every
// Load of that name returns the same object, so a change made through one holder is seen by
// all. A missing or unreadable file is logged as an error naming the file, and the record
// keeps its default values: the game goes on visibly short of that data, never crashes.
//
// The root is the folder set with SetRoot(), else an "assets" folder beside the executable,
// else the source tree's assets folder.
namespace Assets {

// operations
template <class T>
T& Load(std::string_view name);  // lives until UnloadAll() or the end of the run
std::string FileFor(std::string_view name);  // where Load looks for name

// lifetime
void SetRoot(std::string folder);  // empty returns to the default
std::string Root();
void UnloadAll();  // forgets every loaded record; references from Load dangle afterwards (tests, new runs)

namespace detail {
// The instance kept for name and type, or nullptr.
void* Find(std::string_view name, std::type_index type);
// Keeps instance for name and type for the rest of the run; returns it.
void* Keep(std::string_view name, std::type_index type, std::shared_ptr<void> instance);
// The text of name's file; none (with an error logged) when there is no such file.
std::optional<std::string> ReadText(std::string_view name);
void ReportUnreadable(std::string_view name, const std::string& error);
}  // namespace detail

template <class T>
T& Load(std::string_view name) {
  if (void* kept = detail::Find(name, typeid(T))) return *static_cast<T*>(kept);
  auto instance = std::make_shared<T>();
  if (std::optional<std::string> text = detail::ReadText(name)) {
    std::string error;
    if (!Json::Read(*text, *instance, &error)) detail::ReportUnreadable(name, error);
  }
  return *static_cast<T*>(detail::Keep(name, typeid(T), std::move(instance)));
}

}  // namespace Assets

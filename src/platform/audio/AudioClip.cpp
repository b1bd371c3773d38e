/*
 * Keeps shared clips in one name-keyed map that Register fills and Find reads.
 */
#include "platform/audio/AudioClip.h"

#include <map>

namespace {
// Created on first use, so it is ready however early Register runs.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Library() {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> library;
  return library;
}
}  // namespace

namespace AudioClips {
std::shared_ptr<const AudioClip> Register(AudioClip clip) {
  auto shared = std::make_shared<const AudioClip>(std::move(clip));
  // Holders of a replaced clip keep the old one alive through their own pointer.
  Library()[shared->name] = shared;
  return shared;
}

std::shared_ptr<const AudioClip> Find(std::string_view name) {
  auto it = Library().find(name);
  return it == Library().end() ? nullptr : it->second;
}
}  // namespace AudioClips

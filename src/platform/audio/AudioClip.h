#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A recording: mono float samples in -1..1 at a fixed rate.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  float Length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.f; }  // seconds
};

// Clips by name for the whole run (the content layer fills it at start).
namespace AudioClips {
std::shared_ptr<const AudioClip> Register(AudioClip clip);  // replaces a clip of the same name
std::shared_ptr<const AudioClip> Find(std::string_view name);  // nullptr when unknown
}  // namespace AudioClips

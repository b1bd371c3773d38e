#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/EasingCurve.h"
#include "platform/math/Math.h"

class Placement;
class SceneObject;

// A moment of a clip at which something happens on the animated object ("animation events":
// the pick clip grabbing the product, the pay clip holding the card out).
struct AnimationEvent {
  float time = 0.f;                          // seconds from the clip's start. [Limit: 0..length]
  std::string name{};                        // for logs and tests
  std::function<void(SceneObject&)> call{};  // given the object the clip plays on
};

struct Keyframe {
  float time = 0.f;  // seconds from the clip's start
  Vec3 value{0.f};
};

template <class T>
class Ref;

// How one part of the body moves: local position, rotation and scale of the placement at
// `target`, keyed in time. Position and scale are interpolated straight, rotation the short way
// round (keys less than 180 degrees apart); keys are in time order. `ease` shapes every stretch
// between two keys.
struct ClipTrack {
  std::string target{};               // path of child names from the animated object ("Lid", "Body/Arm"); empty: the object
  std::vector<Keyframe> position{};   // metres
  std::vector<Keyframe> rotation{};   // Euler degrees
  std::vector<Keyframe> scale{};
  std::optional<EasingCurve> ease{};
};

// A named piece of animation: tracks to pose the body and events to fire. Clips are shared
// (held by shared_ptr) between every object that plays them.
struct AnimationClip {
  std::string name{};
  float length = 1.f;  // seconds. [Limit: > 0]
  bool loop = false;
  std::vector<ClipTrack> tracks{};
  std::vector<AnimationEvent> events{};  // in any order

  // Poses targets[i] (the placement of tracks[i], or null to skip it) as at `time` seconds
  // into the clip (already within 0..length).
  void Sample(float time, const std::vector<Placement*>& targets) const;
  void Sample(float time, const std::vector<Ref<Placement>>& targets) const;  // the same, for a playhead's own
  // The placement a track's path names under `root`, or null.
  static Placement* FindTarget(Placement& root, std::string_view path);

 private:
  void sampleTrack(size_t i, float time, Placement& target) const;
  const std::vector<Quat>& turns(size_t track) const;  // the rotation keys as rotations, made once

  mutable std::vector<std::vector<Quat>> m_turns;  // per track; a clip is built whole before it plays
};

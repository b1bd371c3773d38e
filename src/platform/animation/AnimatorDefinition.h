#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

// The shape of an animation controller, shared by every object that uses it: its parameters,
// its states and the transitions between them.

enum class AnimatorParameterType : uint8_t {
  Trigger,  // set until a transition uses it up
  Bool,
  Float,
};

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0.f;  // bools: non-zero is true
};

struct AnimatorCondition {
  enum class Mode : uint8_t {
    If,       // a trigger is set, or a bool is true
    IfNot,    // a bool is false
    Greater,  // a float is above the threshold
    Less,     // a float is below the threshold
  };
  std::string parameter{};
  Mode mode = Mode::If;
  float threshold = 0.f;
};

struct AnimatorTransition {
  std::string from{};  // a state's name; empty: from whatever state is playing
  std::string to{};
  std::vector<AnimatorCondition> conditions{};  // all must hold (none: only the exit time counts)
  std::optional<float> exitTime{};              // not before this normalised time of the state (1: its clip's end)
  bool canTransitionToSelf = false;           // for transitions from any state
};

struct AnimatorState {
  std::string name{};
  std::shared_ptr<const AnimationClip> clip{};  // may be empty: a state that only waits
  float speed = 1.f;                          // playback rate. [Limit: >= 0]
  std::string speedParameter{};                 // a float multiplying the speed (0 holds the pose); empty: none
};

struct AnimatorDefinition {
  std::vector<AnimatorParameter> parameters{};
  std::vector<AnimatorState> states{};
  std::string entryState{};  // empty: the first state
  std::vector<AnimatorTransition> transitions{};  // from any state are tried first, then the playing state's, in order
};

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorDefinition.h"
#include "platform/animation/ClipPlayhead.h"
#include "platform/core/Component.h"

// Plays the states of an AnimatorDefinition on its object, after the frame's sequences and
// tweens (late work): at most one transition a frame, then the playing state's clip moves on
// by the frame's game time times its speed, firing its events and owing the body its pose (put
// on when something looks at a part: see ClipPlayhead). Parameters can be set while the object
// is hidden; an unknown name is a warning naming the object.
class AnimationController : public Component {
 public:
  // scene data
  std::shared_ptr<const AnimatorDefinition> definition;

  // parameters
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // states
  void Play(std::string_view state);  // jumps to the state, from its start
  std::string_view CurrentState() const;
  bool IsInState(std::string_view state) const { return CurrentState() == state; }
  float normalizedTime() const { return float(m_playhead.normalizedTime()); }

 protected:
  void OnLateFrame() override;

 private:
  struct Condition {
    int parameter;
    AnimatorCondition::Mode mode;
    float threshold;
  };
  struct Transition {
    int from, to;  // state indices; from -1: any state
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    bool toSelf;
  };
  bool ready() const;  // resolves the definition's names once (again when it is replaced)
  int parameterIndex(std::string_view name, AnimatorParameterType type, const char* use) const;
  int stateIndex(std::string_view name) const;
  bool holds(const Transition& t) const;  // its exit time and conditions (m_leaving has sorted out the states)
  void enter(int state);
  void setValue(int parameter, float value);  // -1: none (already warned)

  // resolved lazily, also from the const getters
  mutable const AnimatorDefinition* m_resolved = nullptr;
  mutable std::vector<float> m_values;  // per parameter
  mutable std::vector<Transition> m_transitions;
  mutable std::vector<std::vector<size_t>> m_leaving;  // per state: the transitions that can leave it, in the order tried
  mutable std::vector<double> m_firstExit;  // per state: its transitions' earliest exit time (infinity: none)
  mutable bool m_unsettled = true;          // a parameter or the state changed since transitions were last tried
  mutable std::vector<int> m_speedParameter;  // per state, -1 for none
  mutable int m_state = -1;
  mutable ClipPlayhead m_playhead;
};

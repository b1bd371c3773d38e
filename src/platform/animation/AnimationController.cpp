/*
 * Runs an animation state machine: parameters set by the game decide when one state gives way to
 * another, and a playhead plays the current state's clip. The names in the definition are resolved
 * to indices by ready(), which the public calls go through first, so the per-frame work compares
 * numbers. Setting a changed value or entering a state raises m_unsettled, which tells OnLateFrame
 * to try the transitions again.
 */
#include "platform/animation/AnimationController.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

// Resolution is tied to the definition's address: another definition resets the parameters to
// their defaults, stops the clip and forgets the state. Changing a definition in place is not
// noticed.
bool AnimationController::ready() const {
  if (!definition) return false;
  if (m_resolved == definition.get()) return true;
  m_resolved = definition.get();
  const AnimatorDefinition& d = *definition;
  m_values.clear();
  for (const AnimatorParameter& p : d.parameters) m_values.push_back(p.defaultValue);
  m_speedParameter.clear();
  for (const AnimatorState& s : d.states)
    m_speedParameter.push_back(s.speedParameter.empty()
                                   ? -1
                                   : parameterIndex(s.speedParameter, AnimatorParameterType::Float, "as a state's speed"));
  m_transitions.clear();
  for (const AnimatorTransition& t : d.transitions) {
    Transition r{t.from.empty() ? -1 : stateIndex(t.from), stateIndex(t.to), {}, t.exitTime, t.canTransitionToSelf};
    // A transition is kept when its target, its source (if named) and all its condition parameters
    // exist. Dropping the others here lets holds() and OnLateFrame index without checks.
    bool usable = r.to >= 0 && (t.from.empty() || r.from >= 0);
    for (const AnimatorCondition& c : t.conditions) {
      int index = -1;
      for (size_t i = 0; i < d.parameters.size(); ++i)
        if (d.parameters[i].name == c.parameter) index = int(i);
      usable = usable && index >= 0;
      r.conditions.push_back({index, c.mode, c.threshold});
    }
    if (usable) m_transitions.push_back(std::move(r));
    else Log::Warning("'" + Object().Name() + "': an animation transition to '" + t.to + "' names a missing state or parameter");
  }
  // transitions from any state are tried first
  std::stable_partition(m_transitions.begin(), m_transitions.end(), [](const Transition& t) { return t.from < 0; });
  m_leaving.assign(d.states.size(), {});
  for (size_t s = 0; s < d.states.size(); ++s)
    for (size_t i = 0; i < m_transitions.size(); ++i) {
      const Transition& t = m_transitions[i];
      // A transition from any state is listed for its own target only with toSelf; otherwise a
      // condition that stays true would restart that state over and over. The lists follow the
      // partitioned order, so these come before the state's own.
      if (t.from >= 0 ? t.from == int(s) : (t.to != int(s) || t.toSelf)) m_leaving[s].push_back(i);
    }
  // Infinity means that no transition out of the state waits for time, so the clip's progress
  // alone never causes a new try.
  m_firstExit.assign(d.states.size(), std::numeric_limits<double>::infinity());
  for (size_t s = 0; s < d.states.size(); ++s)
    for (size_t i : m_leaving[s])
      if (m_transitions[i].exitTime) m_firstExit[s] = std::min(m_firstExit[s], double(*m_transitions[i].exitTime));
  m_unsettled = true;
  // No state yet: the next OnLateFrame enters the entry state, unless Play picks one before it.
  m_state = -1;
  m_playhead.Stop();
  return true;
}

// A name that exists with another type also gives -1, after a warning, so a SetBool on a float
// parameter changes nothing.
int AnimationController::parameterIndex(std::string_view name, AnimatorParameterType type, const char* use) const {
  if (definition)
    for (size_t i = 0; i < definition->parameters.size(); ++i) {
      const AnimatorParameter& p = definition->parameters[i];
      if (p.name != name) continue;
      if (p.type == type) return int(i);
      Log::Warning("'" + Object().Name() + "': animation parameter '" + std::string(name) + "' is of another kind than " + use);
      return -1;
    }
  Log::Warning("'" + Object().Name() + "' has no animation parameter '" + std::string(name) + "' (used " + use + ")");
  return -1;
}

int AnimationController::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < definition->states.size(); ++i)
    if (definition->states[i].name == name) return int(i);
  return -1;
}

// A trigger is stored as 1 and stays set until a transition that tests it is taken or ResetTrigger
// clears it, so it can be set well before it is used.
void AnimationController::SetTrigger(std::string_view name) {
  if (!ready()) return;
  setValue(parameterIndex(name, AnimatorParameterType::Trigger, "as a trigger"), 1.f);
}
void AnimationController::ResetTrigger(std::string_view name) {
  if (!ready()) return;
  setValue(parameterIndex(name, AnimatorParameterType::Trigger, "as a trigger"), 0.f);
}
void AnimationController::SetBool(std::string_view name, bool value) {
  if (!ready()) return;
  setValue(parameterIndex(name, AnimatorParameterType::Bool, "as a bool"), value ? 1.f : 0.f);
}
bool AnimationController::GetBool(std::string_view name) const {
  if (!ready()) return false;
  const int i = parameterIndex(name, AnimatorParameterType::Bool, "as a bool");
  return i >= 0 && m_values[size_t(i)] != 0.f;
}
void AnimationController::SetFloat(std::string_view name, float value) {
  if (!ready()) return;
  setValue(parameterIndex(name, AnimatorParameterType::Float, "as a float"), value);
}

void AnimationController::setValue(int parameter, float value) {
  // Writing the value already held does not raise m_unsettled, so setting the same parameter every
  // frame costs no new round of transition tests.
  if (parameter < 0 || m_values[size_t(parameter)] == value) return;
  m_values[size_t(parameter)] = value;
  m_unsettled = true;
}
float AnimationController::GetFloat(std::string_view name) const {
  if (!ready()) return 0.f;
  const int i = parameterIndex(name, AnimatorParameterType::Float, "as a float");
  return i >= 0 ? m_values[size_t(i)] : 0.f;
}

void AnimationController::Play(std::string_view state) {
  if (!ready()) return;
  const int i = stateIndex(state);
  if (i < 0) {
    Log::Warning("'" + Object().Name() + "' has no animation state '" + std::string(state) + "'");
    return;
  }
  // Jumps without looking at transitions or conditions, and starts the clip again even if the
  // state is already playing.
  enter(i);
}

std::string_view AnimationController::CurrentState() const {
  if (!ready() || m_state < 0) return {};
  return definition->states[size_t(m_state)].name;
}

void AnimationController::enter(int state) {
  m_state = state;
  m_unsettled = true;
  m_playhead.Start(definition->states[size_t(state)].clip, Place());
}

// The exit time and every condition must hold together; with neither, the transition is taken at
// the first try. Greater and Less are strict: a value equal to the threshold meets neither.
bool AnimationController::holds(const Transition& t) const {
  if (t.exitTime && m_playhead.normalizedTime() < double(*t.exitTime)) return false;
  for (const Condition& c : t.conditions) {
    const float v = m_values[size_t(c.parameter)];
    switch (c.mode) {
      case AnimatorCondition::Mode::If: if (v == 0.f) return false; break;
      case AnimatorCondition::Mode::IfNot: if (v != 0.f) return false; break;
      case AnimatorCondition::Mode::Greater: if (!(v > c.threshold)) return false; break;
      case AnimatorCondition::Mode::Less: if (!(v < c.threshold)) return false; break;
    }
  }
  return true;
}

void AnimationController::OnLateFrame() {
  if (!ready() || definition->states.empty()) return;
  if (m_state < 0) {
    // An entry name that matches no state falls back to the first state.
    const int entry = definition->entryState.empty() ? 0 : stateIndex(definition->entryState);
    enter(entry < 0 ? 0 : entry);
  }
  // what held in no transition last frame holds in none now, unless a parameter or the state
  // changed since, or the clip reached the first exit time out of the state
  if (m_unsettled || m_playhead.normalizedTime() >= m_firstExit[size_t(m_state)]) {
    // Cleared before the loop because enter() raises it again. With A to B and B to C both open, C
    // is therefore reached one frame after B.
    m_unsettled = false;
    for (size_t i : m_leaving[size_t(m_state)]) {
      const Transition& t = m_transitions[i];
      if (!holds(t)) continue;
      // Only the triggers of the transition taken are reset; one tested by a transition that did
      // not hold stays set for later.
      for (const Condition& c : t.conditions)  // triggers are used up
        if (definition->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger) m_values[size_t(c.parameter)] = 0.f;
      enter(t.to);
      break;
    }
  }
  const AnimatorState& state = definition->states[size_t(m_state)];
  // Negative speeds count as 0, so a clip can stand still but not run backwards. A state speed of
  // 1.5 with a parameter of 2 gives 3, and a frame of 0.02 s then moves the clip by 0.06 s.
  float speed = std::max(state.speed, 0.f);
  if (const int p = m_speedParameter[size_t(m_state)]; p >= 0) speed *= std::max(m_values[size_t(p)], 0.f);
  m_playhead.Advance(double(Time::deltaTime) * double(speed), *this);
}

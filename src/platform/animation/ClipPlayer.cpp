/*
 * Finds clips by name and runs them through one playhead, which late work advances and poses until
 * the clip ends.
 */
#include "platform/animation/ClipPlayer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

bool ClipPlayer::Play(std::string_view name) {
  const auto found = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c && c->name == name; });
  // An unknown name leaves the clip already playing untouched.
  if (found == clips.end()) {
    Log::Warning("'" + Object().Name() + "' has no animation clip '" + std::string(name) + "'");
    return false;
  }
  m_playhead.Start(*found, Place());
  if (!Object().IsActive()) {
    // Has to precede Stop, which drops the clip this pose is sampled from.
    m_playhead.PoseAtEnd();
    m_playhead.Stop();
  }
  return true;
}

void ClipPlayer::Stop() { m_playhead.Stop(); }

bool ClipPlayer::IsPlaying() const { return m_playhead.Clip() && !m_playhead.IsFinished(); }

bool ClipPlayer::IsPlaying(std::string_view name) const { return IsPlaying() && m_playhead.Clip()->name == name; }

void ClipPlayer::OnLateFrame() {
  if (!IsPlaying()) return;
  // A negative speed counts as 0 and holds the pose; at speed 2, a 0.02 s frame advances 0.04 s.
  m_playhead.Advance(double(Time::deltaTime) * double(std::max(speed, 0.f)), *this);
  m_playhead.Pose();  // lids swing seldom and briefly: posed at once
}

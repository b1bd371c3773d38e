#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/ClipPlayhead.h"
#include "platform/core/Component.h"

// Plays clips by name on its object (a box lid's "Open" and "Close"), one at a time, in game
// time during the frame's late work.
class ClipPlayer : public Component {
 public:
  // scene data
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  float speed = 1.f;  // [Limit: >= 0]

  // Starts the clip from its beginning, replacing the one playing. On a hidden object the clip
  // does not play: its end pose is put on at once, without events (a lid closed while its box is
  // in the pool is closed when the box comes back). False, with a warning, for an unknown name.
  bool Play(std::string_view name);
  void Stop();  // the pose stays as it is
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  const AnimationClip* Current() const { return m_playhead.Clip(); }

 protected:
  void OnLateFrame() override;

 private:
  ClipPlayhead m_playhead;
};

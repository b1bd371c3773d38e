#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

// The pet that follows the player: it plays its move animation while the player moves and
// leans with the look input, and flaps its wings with a random wing sound.
class PetAudio : public Component {
 public:
  // scene data
  std::vector<std::shared_ptr<const AudioClip>> WingClips;  ///< the wing sounds

  // state
  Vec2 _inputmove{0.f};  ///< last move input ("Horizontal", "Vertical")
  Vec2 _inputlook{0.f};  ///< last look input ("Mouse X", "Mouse Y")

  // Plays a uniformly random clip of WingClips (the wing flap of its animation calls it).
  void PlaySound();
  int LastClip() const { return m_lastClip; }  // index into WingClips of the last sound, -1 before any

  // The animation bools "Move", "Right" and "Left" as they stand this frame; false for any
  // other name.
  bool GetBool(std::string_view name) const;

 protected:
  void OnFrame() override;
  void OnDisabled() override;

 private:
  bool m_move = false, m_right = false, m_left = false;
  int m_lastClip = -1;
};

#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

class AnimationController;
class SoundSource;

// The pet that follows the player: its animation moves while the player moves and leans with
// the look input (bools "Move", "Right", "Left"), and its wing flaps play a random wing sound.
class PetAudio : public Component {
 public:
  // scene data
  std::vector<std::shared_ptr<const AudioClip>> WingClips;  ///< the wing sounds

  // taken from the pet object when created
  SoundSource* My_audioSource = nullptr;
  AnimationController* My_animator = nullptr;

  // state
  Vec2 _inputmove{0.f};  ///< last move input ("Horizontal", "Vertical")
  Vec2 _inputlook{0.f};  ///< last look input ("Mouse X", "Mouse Y")

  // Plays a uniformly random clip of WingClips (the wing flap of its animation calls it).
  void PlaySound();

 protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void setBools(bool move, bool right, bool left);
};

/*
 * Turns the move and look axes into animation bools each frame and, when asked, plays a random
 * wing clip through the pet's source. Without an animator the bools are skipped; without a source
 * the sound is.
 */
#include "player/PetAudio.h"

#include <glm/geometric.hpp>

#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

void PetAudio::OnCreated() {
  My_audioSource = Object().Get<SoundSource>();
  My_animator = Object().Get<AnimationController>();
  if (!My_animator) Log::Warning("PetAudio on '" + Object().Name() + "': no animation controller to drive");
}

void PetAudio::OnFrame() {
  _inputmove = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  _inputlook = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
  setBools(glm::length(_inputmove) > 0.f, _inputlook.y < 0.f, _inputlook.y > 0.f);
}

// Without this the animator would keep the bools of the last frame.
void PetAudio::OnDisabled() { setBools(false, false, false); }

void PetAudio::setBools(bool move, bool right, bool left) {
  if (!My_animator) return;
  My_animator->SetBool("Move", move);
  My_animator->SetBool("Right", right);
  My_animator->SetBool("Left", left);
}

void PetAudio::PlaySound() {
  // An empty list has to leave before the random draw, since no index is valid for it.
  if (WingClips.empty() || !My_audioSource) return;
  My_audioSource->clip = WingClips[size_t(Random::Index(int(WingClips.size())))];
  My_audioSource->Play();
}

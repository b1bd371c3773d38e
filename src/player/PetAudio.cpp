#include "player/PetAudio.h"

#include <glm/geometric.hpp>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"

void PetAudio::OnFrame() {
  _inputmove = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  _inputlook = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
  m_move = glm::length(_inputmove) > 0.f;
  m_right = _inputlook.y < 0.f;
  m_left = _inputlook.y > 0.f;
}

void PetAudio::OnDisabled() { m_move = m_right = m_left = false; }

bool PetAudio::GetBool(std::string_view name) const {
  if (name == "Move") return m_move;
  if (name == "Right") return m_right;
  if (name == "Left") return m_left;
  return false;
}

void PetAudio::PlaySound() {
  if (WingClips.empty()) return;
  m_lastClip = Random::Index(int(WingClips.size()));
  if (AudioOutput* out = AudioOutput::Find(GetEngine())) out->GetMixer().Play(WingClips[size_t(m_lastClip)], {});
}

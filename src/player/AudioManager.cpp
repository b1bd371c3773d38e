/*
 * At creation, gives every entry of the three sound tables a child object with a source of its
 * own; after that, each play or stop request is a bounds-checked lookup by enumeration value. The
 * tables must be filled before OnCreated runs, as entries added later get no source here.
 */
#include "player/AudioManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void AudioManager::OnCreated() {
  if (!ClaimInstance(Instance, this)) {
    // The instance is taken already, so this copy goes before it makes any sources.
    Object().Destroy();
    return;
  }
  Object().KeepAcrossScenes();
  makeSources(CounterSounds);
  makeSources(BoxSounds);
  makeSources(Sfx);
}

void AudioManager::OnDestroyed() { ReleaseInstance(Instance, this); }

template <class Table>
void AudioManager::makeSources(Table& table) {
  for (size_t i = 0; i < table.size(); ++i) {
    auto& entry = table[i];
    SceneObject& holder = GetEngine().Create("Sound_" + std::to_string(i) + "_" + std::string(NameOf(entry.name)), &Object());
    entry.sound.SetSource(holder.Add<SoundSource>());
  }
}

template <class Table>
Sound* AudioManager::find(Table& table, int index, const char* tableName) {
  // A table of 4 sounds accepts 0 to 3; index 4 or -1 logs a warning and gives nullptr, on which
  // the callers do nothing.
  if (index < 0 || index >= int(table.size())) {
    Log::Warning(std::string("AudioManager: the ") + tableName + " table has no sound " + std::to_string(index));
    return nullptr;
  }
  return &table[size_t(index)].sound;
}

void AudioManager::PlayCounterSound(cashierSound _name) {
  if (Sound* s = find(CounterSounds, int(_name), "counter")) s->Play();
}
void AudioManager::PlayBoxSound(boxSound _name) {
  if (Sound* s = find(BoxSounds, int(_name), "box")) s->Play();
}
void AudioManager::PlaySFX(sfx _name) {
  if (Sound* s = find(Sfx, int(_name), "effects")) s->Play();
}
void AudioManager::StopCounterSound(cashierSound _name) {
  if (Sound* s = find(CounterSounds, int(_name), "counter")) s->Stop();
}
void AudioManager::StopBoxSound(boxSound _name) {
  if (Sound* s = find(BoxSounds, int(_name), "box")) s->Stop();
}
void AudioManager::StopSFX(sfx _name) {
  if (Sound* s = find(Sfx, int(_name), "effects")) s->Stop();
}

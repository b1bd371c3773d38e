#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "player/Sound.h"

// Plays the game's short sound effects by name. Every sound has its own source, so different
// sounds overlap and playing one again restarts it. Kept across scene loads; a later copy
// removes itself. Entry i of each table must be the sound of enumeration value i.
class AudioManager : public Component {
 public:
  static inline AudioManager* Instance = nullptr;

  // scene data
  std::vector<counterSound> CounterSounds;
  std::vector<boxSounds> BoxSounds;
  std::vector<sfxSounds> Sfx;

  // operations
  void PlayCounterSound(cashierSound _name);
  void PlayBoxSound(boxSound _name);
  void PlaySFX(sfx _name);
  void StopCounterSound(cashierSound _name);
  void StopBoxSound(boxSound _name);
  void StopSFX(sfx _name);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  template <class Table>
  Sound* find(Table& table, int index, const char* tableName);
  template <class Table>
  void makeSources(Table& table);
};

#include "content/Content.h"

#include "content/DevScenes.h"
#include "content/GameSounds.h"

void RegisterContent() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterGameSounds();
  DevScenes::Register();
}

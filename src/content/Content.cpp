/*
 * Registers the sounds, templates, outline materials and scenes once per run; a static flag makes
 * any later call return at once.
 */
#include "content/Content.h"

#include "content/CatalogueTemplates.h"
#include "content/DevScenes.h"
#include "content/GameSounds.h"
#include "content/StoreInteractables.h"
#include "content/StoreScene.h"
#include "platform/core/Engine.h"

void RegisterContent() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterGameSounds();
  RegisterCatalogueTemplates();
  RegisterOutlineMaterials();
  Engine::RegisterScene(2, "Store", BuildStoreScene);
  DevScenes::Register();
}

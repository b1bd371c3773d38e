#include "content/Content.h"

#include "content/CatalogueTemplates.h"
#include "content/StoreScene.h"
#include "platform/core/Engine.h"

void RegisterContent() {
  RegisterCatalogueTemplates();
  Engine::RegisterScene(2, "Store", BuildStoreScene);
}

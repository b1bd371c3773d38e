#include "player/PlayerInteractor.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "shelves/Portion.h"

void PlayerInteractor::OnCreated() {
  if (ClaimInstance(Instance, this)) return;
  SceneObject* root = &Object();
  while (root->Parent()) root = root->Parent();
  root->Destroy();
}

void PlayerInteractor::OnDestroyed() { ReleaseInstance(Instance, this); }

void PlayerInteractor::EditPortionPrice() {
  for (SceneObject* o = currentTarget; o; o = o->Parent())
    if (Portion* portion = o->Get<Portion>()) {
      portion->EditMyPrice();
      return;
    }
  Log::Warning("PlayerInteractor: the price tag looked at belongs to no shelf portion");
}

void PlayerInteractor::MoveFurn() { Log::Warning("PlayerInteractor: moving furniture is not available yet"); }

#include "shelves/FurnitureContainer.h"

#include "hud/UIManager.h"
#include "platform/core/SceneObject.h"
#include "shelves/MovingAssistant.h"
#include "shelves/Quill_ObjectPooler.h"

SceneObject* FurnitureContainer::Open() {
  SetLoose(true);
  if (MyState == state::Busy) return nullptr;
  if (UIManager* hud = UIManager::Instance) {
    hud->ActivateBtn(taskType::RotateFurniture, true);
    hud->ActivateBtn(taskType::OpenBox, false);
    hud->ActivateBtn(taskType::ThrowBox, false);
  }
  Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance;
  IntiatedObj = pooler ? pooler->SpawnGlow(Box_BarCode, Vec3(0.f), Vec3(0.f), nullptr) : nullptr;
  if (!IntiatedObj) return nullptr;
  if (MovingAssistant* ghost = IntiatedObj->Get<MovingAssistant>()) ghost->FromBox = this;
  MyState = state::Busy;
  isOPen = true;
  StartSequence(putAway());
  return IntiatedObj;
}

// The box leaves the player's hands and the scene at the end of the frame; it goes back to the
// pool (and out of the records) only when the ghost has been placed.
Sequence FurnitureContainer::putAway() {
  co_await EndOfFrame();
  MyState = state::Idle;
  Place().SetParent(nullptr, true);
  Object().SetActive(false);
}

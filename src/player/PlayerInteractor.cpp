#include "player/PlayerInteractor.h"

#include "customers/CashCounter.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiPointer.h"
#include "player/ThirdPersonController.h"
#include "shelves/Portion.h"

void PlayerInteractor::OnCreated() {
  if (ClaimInstance(Instance, this)) return;
  SceneObject* root = &Object();
  while (root->Parent()) root = root->Parent();
  root->Destroy();
}

void PlayerInteractor::OnDestroyed() { ReleaseInstance(Instance, this); }

void PlayerInteractor::OnEnabled() { UIManager::DoTask.Subscribe(this, &PlayerInteractor::TaskListener); }

void PlayerInteractor::OnDisabled() { UIManager::DoTask.Unsubscribe(this, &PlayerInteractor::TaskListener); }

void PlayerInteractor::TaskListener(taskType task) {
  switch (task) {
    case taskType::UseCounter: UseCounter(); break;
    case taskType::LeaveCounter: LeaveCounter(); break;
    default: break;
  }
}

void PlayerInteractor::EditPortionPrice() {
  for (SceneObject* o = currentTarget; o; o = o->Parent())
    if (Portion* portion = o->Get<Portion>()) {
      portion->EditMyPrice();
      return;
    }
  Log::Warning("PlayerInteractor: the price tag looked at belongs to no shelf portion");
}

void PlayerInteractor::MoveFurn() { Log::Warning("PlayerInteractor: moving furniture is not available yet"); }

// ---- serving at a counter -------------------------------------------------------------------------

namespace {
ThirdPersonController* controllerOf(const PlayerInteractor& self) {
  for (SceneObject* o = self.Object().Parent(); o; o = o->Parent())
    if (ThirdPersonController* tpc = o->Get<ThirdPersonController>()) return tpc;
  return nullptr;
}
}  // namespace

void PlayerInteractor::UseCounter() {
  if (currentState != State::Free || !currentCashCounter) return;
  currentState = State::Cashier;
  currentCashCounter->Use();
  UIManager* hud = UIManager::Instance;
  if (hud) hud->PlayerMovement(false);
  if (ThirdPersonController* tpc = controllerOf(*this)) {
    tpc->SetEnabled(false);
    if (Placement* stand = currentCashCounter->PlayerStandPos) tpc->Place().SetPositionAndRotation(stand->Position(), stand->Rotation());
  }
}

void PlayerInteractor::LeaveCounter() {
  if (currentState != State::Cashier) return;
  currentState = State::Free;
  if (currentCashCounter) currentCashCounter->Leave();
  if (UIManager* hud = UIManager::Instance) hud->PlayerMovement(true);
  if (ThirdPersonController* tpc = controllerOf(*this)) tpc->SetEnabled(true);
}

void PlayerInteractor::OnFrame() {
  if (currentState != State::Cashier) return;
  Vec2 at{0.f};
  if (!Input::GetTap(&at)) return;
  // a tap on one of the counter's on-screen keys is the key's, not the world's
  if (UiPointer* ui = UiPointer::Find(GetEngine()); ui && ui->PointerOverUi()) return;
  ServeTap(at);
}

void PlayerInteractor::ServeTap(Vec2 screenPoint) {
  CashCounter* counter = currentCashCounter;
  Camera* camera = Camera::Main();
  if (currentState != State::Cashier || !counter || !camera) return;
  const std::optional<RayHit> hit = Physics::Raycast(camera->ScreenPointToRay(screenPoint), range, cashierLayerMask);
  if (!hit || !hit->object) return;
  SceneObject& tapped = *hit->object;
  if (tapped.CompareTag("Product")) StartSequence(counter->ScanItem(Ref<SceneObject>(tapped)));
  else if (tapped.CompareTag("Card")) counter->CardTaken(tapped.Place());
  else if (tapped.CompareTag("Cash")) {
    tapped.SetActive(false);
    counter->CashTaken();
  }
}

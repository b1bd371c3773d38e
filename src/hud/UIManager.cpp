/*
 * Switches the task buttons and HUD groups, pops up message boxes and passes button presses on to
 * the game. A button's index in AllBtns is the integer value of its taskType, so the list's order
 * must match that enum. Handlers announce a press through DoTask, except price changes and
 * furniture moves, which go straight to PlayerInteractor. Two flags hold requests back:
 * isTryingCashCounter for the buttons and AllowActivation for the movement controls.
 */
#include "hud/UIManager.h"

#include "ordering/Laptop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tween.h"
#include "platform/ui/Widgets.h"
#include "player/AudioManager.h"
#include "player/PlayerInteractor.h"
#include "store/StoreManager.h"

void UIManager::OnCreated() { ClaimInstance(Instance, this); }

void UIManager::OnDestroyed() { ReleaseInstance(Instance, this); }

// ---- button visibility ----------------------------------------------------------------------------

void UIManager::setBtn(int index, bool Activate) {
  if (index < 0 || index >= int(AllBtns.size())) {
    Log::Warning("UIManager: there is no task button " + std::to_string(index));
    return;
  }
  if (SceneObject* button = AllBtns[size_t(index)].BtnGO) button->SetActive(Activate);
}

void UIManager::ActivateBtn(taskType btnType, bool Activate) {
  // During the counter step only the UseCounter button responds; other requests are dropped, not
  // queued, so callers must repeat them afterwards.
  if (isTryingCashCounter && btnType != taskType::UseCounter) return;
  setBtn(int(btnType), Activate);
}

void UIManager::ActivateAllBtns(bool Activate, bool BXC, bool isPlacingFurniture) {
  // Placing furniture takes precedence over BXC when both are set. The cases call setBtn directly
  // because the counter check above has already been made.
  if (isTryingCashCounter) return;
  if (isPlacingFurniture) {
    setBtn(int(taskType::PlaceFurniture), Activate);
  } else if (BXC) {
    setBtn(int(taskType::PlaceProduct), Activate);
    setBtn(int(taskType::TakeProduct), Activate);
    setBtn(int(taskType::ChangePrice), Activate);
  } else {
    for (size_t i = 0; i < AllBtns.size(); ++i) setBtn(int(i), Activate);
  }
}

// ---- controls and HUD groups ----------------------------------------------------------------------

void UIManager::PlayerMovement(bool Active, bool allowActivation) {
  // This overload always takes effect and also decides whether later one-argument calls do: after
  // (false, false) the controls stay hidden through PlayerMovement(true) until this overload
  // passes true again.
  AllowActivation = allowActivation;
  if (ControllerCanvas) ControllerCanvas->SetActive(Active);
}

void UIManager::PlayerMovement(bool Active) {
  if (!AllowActivation) return;
  if (ControllerCanvas) ControllerCanvas->SetActive(Active);
}

void UIManager::PlayerInteractions(bool Active) {
  for (SceneObject* group : {ControllerCanvas, AllUIBtns, TimeBox})
    if (group) group->SetActive(Active);
}

// ---- messages -------------------------------------------------------------------------------------

Sequence UIManager::AnimateMessage(Ref<Placement> MessageBox) {
  if (!MessageBox) co_return;
  // A punch cut short can leave the box at an odd size, so the old tween ends and the scale
  // returns to 1 before the new punch starts.
  Tweens::KillAll(*MessageBox, false);
  MessageBox->SetLocalScale(Vec3(1.f));
  MessageBox->Object().SetActive(true);
  Tweens::PunchScale(*MessageBox, Vec3(1.f), 0.2f, 10, 1.f);
  co_await Wait(1.5f);
  co_await Wait(0.2f);
  // The box may have gone during the 1.7 seconds of waiting, hence the second test of the
  // reference.
  if (MessageBox) MessageBox->Object().SetActive(false);
}

SequenceHandle UIManager::animate(Placement* box) {
  if (!box) {
    Log::Warning("UIManager: a message box is missing from the HUD");
    return {};
  }
  return StartSequence(AnimateMessage(Ref<Placement>(box)));
}

void UIManager::ShowMessage(const std::string& Message) {
  if (MessageTxt) MessageTxt->text = Message;
  animate(GenericMessageBox);
}

void UIManager::LowBalanceAlert() { animate(LowBalanceMessageBox); }

void UIManager::SendExpenseExceededWarning() { animate(ExpenseExceededMessageBox); }

void UIManager::InValidPortion() {
  if (AudioManager::Instance) AudioManager::Instance->PlaySFX(sfx::Error);
  animate(invalidPortionBox);
}

void UIManager::SendDeliveryMessage() {
  // Left running, the earlier sequence would hide the box on its own schedule: a delivery 1 second
  // after another would show for only 0.7 seconds.
  CR.Stop();  // a new delivery restarts its box's animation
  CR = animate(DeliveryMessageBox);
}

// ---- button handlers ------------------------------------------------------------------------------

void UIManager::PickItem() {
  ActivateBtn(taskType::CarryBox, false);
  DoTask.Invoke(taskType::CarryBox);
}

void UIManager::OpenBox() { DoTask.Invoke(taskType::OpenBox); }
void UIManager::CloseBox() { DoTask.Invoke(taskType::CloseBox); }
void UIManager::ThrowBox() { DoTask.Invoke(taskType::ThrowBox); }

void UIManager::PlaceFurniture() {
  ActivateBtn(taskType::PlaceFurniture, false);
  DoTask.Invoke(taskType::PlaceFurniture);
}

void UIManager::PlaceProduct() { DoTask.Invoke(taskType::PlaceProduct); }
void UIManager::TakeProduct() { DoTask.Invoke(taskType::TakeProduct); }
void UIManager::RotateFurniture() { DoTask.Invoke(taskType::RotateFurniture); }

void UIManager::UseLaptop() {
  // The laptop is powered before listeners hear of the task; without one, the task is still
  // announced.
  if (Laptop::Instance) Laptop::Instance->Power(true);
  else Log::Warning("UIManager: there is no laptop in this scene");
  DoTask.Invoke(taskType::UseLaptop);
}

void UIManager::UseCashCounter() { DoTask.Invoke(taskType::UseCounter); }
void UIManager::LeaveCashCounter() { DoTask.Invoke(taskType::LeaveCounter); }

void UIManager::OpenShop() {
  DoTask.Invoke(taskType::OpenShop);
  if (StoreManager::Instance) StoreManager::Instance->OpenShop();
}

void UIManager::CloseShop() {
  DoTask.Invoke(taskType::CloseShop);
  // Subject to the same counter check as any other button, so it has no effect while
  // isTryingCashCounter is set.
  ActivateBtn(taskType::OpenShop, true);
  if (StoreManager::Instance) StoreManager::Instance->CloseShop(true);
}

void UIManager::ChangePrice() {
  ActivateBtn(taskType::ChangePrice, false);
  if (PlayerInteractor::Instance) PlayerInteractor::Instance->EditPortionPrice();
}

void UIManager::MoveFurniture() {
  ActivateBtn(taskType::MoveFurniture, false);
  if (PlayerInteractor::Instance) PlayerInteractor::Instance->MoveFurn();
}

/*
 * The player's interaction runs here as a state machine whose frame step either looks for a target
 * or waits for a cashier's tap. From Free, carrying a box leads to Labour, moving a piece to
 * MovingObjects and using a counter to Cashier; throwing, placing and leaving lead back to Free.
 * Looking fills currentTarget and shows buttons, and the HUD's task event then calls the handler
 * that acts on that target. m_lastHit keeps an unchanged view from being offered again, so a step
 * that changes what may be offered has to clear it or show the buttons itself.
 */
#include "player/PlayerInteractor.h"

#include "customers/CashCounter.h"
#include "fx/OutlineObj.h"
#include "hud/UIManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tween.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/Widgets.h"
#include "player/AudioManager.h"
#include "player/ThirdPersonController.h"
#include "shelves/BoxContainer.h"
#include "shelves/Furniture.h"
#include "shelves/MovingAssistant.h"
#include "shelves/Portion.h"
#include "shelves/ProductContainer.h"
#include "store/StoreManager.h"

namespace {
UIManager* Hud() { return UIManager::Instance; }
// Without a HUD this does nothing, so the handlers can change state in a scene that has none.
void ShowBtn(taskType t, bool shown) {
  if (UIManager* hud = Hud()) hud->ActivateBtn(t, shown);
}
void BoxSound(boxSound s) {
  if (AudioManager::Instance) AudioManager::Instance->PlayBoxSound(s);
}
}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void PlayerInteractor::OnCreated() {
  // A second instance takes its whole hierarchy with it, up to the topmost parent, not just this
  // component. It returns before the pet's pose is read.
  if (!ClaimInstance(Instance, this)) {
    SceneObject* root = &Object();
    while (root->Parent()) root = root->Parent();
    root->Destroy();
    return;
  }
  if (Pet) {
    PetPos = Pet->Place().localPosition;
    PetRot = Pet->Place().LocalEuler();
  }
}

void PlayerInteractor::OnStart() {
  if (Camera* camera = Camera::Main()) camTransform = &camera->Place();
  // The nearest match wins: the animator is sought from this object upwards, the controller from
  // its parent upwards. A controller already set in the scene data is kept, because the loop stops
  // as soon as TPC is non-null.
  for (SceneObject* o = &Object(); o && !animator; o = o->Parent()) animator = o->Get<AnimationController>();
  for (SceneObject* o = Object().Parent(); o && !TPC; o = o->Parent()) TPC = o->Get<ThirdPersonController>();
}

// Both events are shared by all objects rather than owned by one, so each subscription here needs
// its counterpart in OnDisabled; otherwise they would go on calling a component that is disabled
// or gone.
void PlayerInteractor::OnEnabled() {
  UIManager::DoTask.Subscribe(this, &PlayerInteractor::TaskListener);
  CashCounter::CounterEvent.Subscribe(this, &PlayerInteractor::OnCustomerArrive);
}

void PlayerInteractor::OnDisabled() {
  UIManager::DoTask.Unsubscribe(this, &PlayerInteractor::TaskListener);
  CashCounter::CounterEvent.Unsubscribe(this, &PlayerInteractor::OnCustomerArrive);
}

void PlayerInteractor::OnDestroyed() { ReleaseInstance(Instance, this); }

// ---- looking --------------------------------------------------------------------------------------

void PlayerInteractor::OnFrame() {
  switch (currentState) {
    case State::Free:
    case State::Labour: look(); break;
    case State::MovingObjects: break;  // the ghost follows the view; nothing is picked meanwhile
    case State::Cashier: {
      Vec2 at{0.f};
      if (!Input::GetTap(&at)) break;
      // a tap on one of the counter's on-screen keys is the key's, not the world's
      if (UiPointer* ui = UiPointer::Find(GetEngine()); ui && ui->PointerOverUi()) break;
      ServeTap(at);
      break;
    }
  }
}

// Takes the nearest hit within range as the target, and calls takeTarget only when that differs
// from the last frame's.
void PlayerInteractor::look() {
  if (!camTransform) return;
  const std::optional<RayHit> hit =
      Physics::Raycast(camTransform->Position(), camTransform->Forward(), range, freeLayerMask);
  // A hit on a blocking layer counts as no hit. With a wall 1 m away and a shelf 2 m away, the ray
  // ends at the wall, object is null and the shelf's buttons are withdrawn.
  SceneObject* object = hit && !(LayerBit(hit->object->Layer()) & blockingLayerMask) ? hit->object : nullptr;
  if (m_lastHit == object) return;  // the same thing (or nothing) as last frame: all is offered already
  m_lastHit = object;
  if (!object) {
    if (interactionReady) ResetCurrentTarget();
    return;
  }
  takeTarget(*object);
}

// Drops the old target, then shows the buttons that suit the new one's tag and the state. With a
// box in hand only portions and price tags offer anything; the laptop, other boxes, furniture and
// the shop sign need free hands.
void PlayerInteractor::takeTarget(SceneObject& hit) {
  Pointout = true;
  // Has to come before currentTarget is replaced, since it is the old target whose outline is
  // switched off.
  ResetCurrentTarget();
  if (UIManager* hud = Hud(); hud && hud->Dot) hud->Dot->color = hud->Green;
  currentTarget = &hit;
  if (currentState == State::Labour) {
    if (hit.CompareTag("Portion")) offerPortionButtons();
    else if (hit.CompareTag("PriceTag")) ShowBtn(taskType::ChangePrice, true);
  } else if (hit.CompareTag("Laptop")) {
    if (CanUseLaptop) ShowBtn(taskType::UseLaptop, true);
  } else if (hit.CompareTag("PriceTag")) {
    ShowBtn(taskType::ChangePrice, true);
  } else if (hit.CompareTag("Portion")) {
    // free hands select the whole piece the portion belongs to
    Pointout = false;
    // Climbs to the nearest parent with a Furniture, so MoveFurn later finds the component on
    // currentTarget itself. If there is none, the target stays the portion that was hit and
    // MoveFurn ignores it.
    for (SceneObject* o = hit.Parent(); o; o = o->Parent())
      if (o->Get<Furniture>()) {
        currentTarget = o;
        break;
      }
    ShowBtn(taskType::MoveFurniture, true);
  } else if (hit.CompareTag("ContainerBox")) {
    ShowBtn(taskType::CarryBox, true);
  } else if (hit.CompareTag("OpenClose")) {
    const bool open = StoreManager::Instance && StoreManager::Instance->isOpen;
    ShowBtn(open ? taskType::CloseShop : taskType::OpenShop, true);
  }
  interactionReady = true;
  PointOut(currentTarget);
}

void PlayerInteractor::ResetCurrentTarget() {
  if (UIManager* hud = Hud()) {
    if (hud->Dot) hud->Dot->color = hud->Default;
    // The flags passed are read at this moment, so callers set boxContainer and currentState to
    // their new values before resetting.
    hud->ActivateAllBtns(false, boxContainer != nullptr, currentState == State::MovingObjects);
  }
  interactionReady = false;
  // Reads currentTarget, so it must run before the pointer is cleared.
  ResetOutline();
  currentTarget = nullptr;
}

void PlayerInteractor::PointOut(SceneObject* target) {
  if (OutlineObj* outline = target ? target->Get<OutlineObj>() : nullptr) outline->PointOut(true);
}

void PlayerInteractor::ResetOutline() {
  if (OutlineObj* outline = currentTarget ? currentTarget->Get<OutlineObj>() : nullptr) outline->PointOut(false);
}

// ---- tasks ----------------------------------------------------------------------------------------

void PlayerInteractor::TaskListener(taskType task) {
  switch (task) {
    case taskType::CarryBox: CarryBox(); break;
    case taskType::OpenBox: OpenBox(); break;
    case taskType::CloseBox: CloseBox(); break;
    case taskType::ThrowBox: ThrowBox(); break;
    case taskType::PlaceFurniture: PlaceFurniture(); break;
    case taskType::PlaceProduct: PlaceProduct(); break;
    case taskType::TakeProduct: TakeProduct(); break;
    case taskType::RotateFurniture: RotateFurniture(); break;
    case taskType::UseCounter: UseCounter(); break;
    case taskType::LeaveCounter: LeaveCounter(); break;
    default: break;  // the HUD carries the others out itself
  }
}

void PlayerInteractor::setLabour(bool carrying) {
  if (animator) animator->SetBool("Labour", carrying);
}

// ---- boxes ----------------------------------------------------------------------------------------

void PlayerInteractor::CarryBox() {
  if (currentState != State::Free || !currentTarget) return;
  BoxContainer* box = currentTarget->Get<BoxContainer>();
  if (!box) return;
  ResetOutline();  // held, it is no longer pointed at
  StartSequence(carryBox(box));
}

// Attaches the box to this object and glides it into the hand, showing its buttons after 0.7 s.
// State and boxContainer are set first because OpenBox, called at once for a furniture box,
// refuses to act without them.
Sequence PlayerInteractor::carryBox(BoxContainer* box) {
  boxContainer = box;
  currentState = State::Labour;
  setLabour(true);
  box->Place().SetParent(&Place(), true);
  box->SetLoose(false);
  if (box->GetBoxType() == boxtype::FurnitureBox) {
    OpenBox();
    co_return;
  }
  // The box may be destroyed or thrown during the wait, so it is held by a Ref and checked again
  // before its buttons appear. The move takes 1 s, so the buttons come up 0.3 s before it ends.
  Ref<BoxContainer> held(box);
  Tweens::LocalMove(box->Place(), boxPickLocOffset + box->Volume, 1.f);
  Tweens::LocalRotate(box->Place(), Vec3(0.f), 0.7f);
  co_await Wait(0.7f);
  if (!held || boxContainer != held.get()) co_return;  // thrown within the moment
  ShowBtn(held->isOPen ? taskType::CloseBox : taskType::OpenBox, true);
  ShowBtn(taskType::ThrowBox, true);
}

void PlayerInteractor::OpenBox() {
  if (currentState != State::Labour || !boxContainer) return;
  // A non-null result is the ghost of a piece to be placed, and the player goes straight on to
  // moving it. On null the player stays in Labour with the box still in hand.
  MoveableObj = boxContainer->Open();
  if (MoveableObj) {
    currentState = State::MovingObjects;
    MoveFurn();
  }
  BoxSound(boxSound::OpenBox);
}

void PlayerInteractor::CloseBox() {
  if (currentState != State::Labour || !boxContainer) return;
  BoxSound(boxSound::OpenBox);
  boxContainer->TryClose();
}

void PlayerInteractor::ThrowBox() {
  if (currentState != State::Labour || !boxContainer) return;
  BoxContainer* box = boxContainer;
  // A throw can come while the pick-up tweens still run; left alive, they would keep steering the
  // box after it has been let go.
  Tweens::KillAll(box->Place());
  box->Place().SetParent(nullptr, true);
  box->IsThrown = true;
  box->AwaitLanding();
  box->SetLoose(true);
  if (RigidBody* body = box->Object().Get<RigidBody>()) {
    const Vec3 forward = camTransform ? camTransform->Forward() : Place().Forward();
    // Five parts along the view and three upwards: when the two directions are at right angles the
    // impulse has length sqrt(25 + 9), about 5.8. Without a camera the player's own forward is
    // used.
    body->AddImpulse(forward * 5.f + Place().Up() * 3.f);
  }
  BoxSound(boxSound::ThrowBox);
  // Cleared before ResetCurrentTarget, which tells the HUD whether a box is still carried.
  boxContainer = nullptr;
  currentState = State::Free;
  setLabour(false);
  ResetCurrentTarget();  // free hands: every button goes, the box's too
  m_lastHit = nullptr;  // what is in view is offered afresh to free hands
}

// ---- products between box and shelf ---------------------------------------------------------------

Portion* PlayerInteractor::targetPortion() const {
  for (SceneObject* o = currentTarget; o; o = o->Parent())
    if (Portion* portion = o->Get<Portion>()) return portion;
  return nullptr;
}

void PlayerInteractor::offerPortionButtons() {
  // The cast gives null both for empty hands and for a box that holds no products, so either case
  // offers nothing.
  auto* box = dynamic_cast<ProductContainer*>(boxContainer);
  if (!box || !box->isOPen) return;
  Portion* portion = targetPortion();
  if (!portion) return;
  if (!box->isEmpty() && !portion->isFull()) ShowBtn(taskType::PlaceProduct, true);
  // Both buttons can show together: a box with 3 of 10 units before a half-filled portion can give
  // and take.
  if (!box->isFull() && !portion->isEmpty()) ShowBtn(taskType::TakeProduct, true);
}

// look() skips an object it has already offered, so opening the lid while the view rests on a
// portion would show no buttons without this call.
void PlayerInteractor::CheckAndActivatePortion() {
  if (!currentTarget || !currentTarget->CompareTag("Portion")) return;
  PointOut(currentTarget);
  offerPortionButtons();
}

// Moves the box's last unit to the portion. The box gives it up only after TryPlacing accepts it,
// so a refusal leaves the box as it was and shows the HUD's message.
void PlayerInteractor::PlaceProduct() {
  auto* box = dynamic_cast<ProductContainer*>(boxContainer);
  Portion* portion = targetPortion();
  if (currentState != State::Labour || !box || !box->isOPen || !portion || box->InstantiatedProducts.empty()) return;
  SceneObject* unit = box->InstantiatedProducts.back();
  // the portion saves itself before the box's record: a stop between leaves the unit in both
  if (portion->TryPlacing(unit->Place(), box->Box_BarCode, box->storageType, true, true)) {
    box->RemoveProduct();
    OnProductPlace.Invoke(productType(box->Box_BarCode));
    if (StoreManager::Instance && box->Registered()) StoreManager::Instance->UpdateBoxProductsJSonData(box->Index);
    ShowBtn(taskType::TakeProduct, true);
  } else if (UIManager* hud = Hud()) {
    hud->InValidPortion();
  }
  if (box->isEmpty()) {
    ShowBtn(taskType::PlaceProduct, false);
    currentTarget = nullptr;
    m_lastHit = nullptr;  // looked at afresh next frame
  } else if (portion->isFull()) {
    ShowBtn(taskType::PlaceProduct, false);  // nothing more goes on; the next press would only be refused
  }
}

// Moves one unit from the portion into the box. A full or closed box ends the attempt silently,
// while a portion that may not give to this box brings up the HUD's message.
void PlayerInteractor::TakeProduct() {
  auto* box = dynamic_cast<ProductContainer*>(boxContainer);
  Portion* portion = targetPortion();
  if (currentState != State::Labour || !box || !box->isOPen || !portion || box->isFull()) return;
  StoreManager* store = StoreManager::Instance;
  const bool recorded = store && box->Registered();
  if (!portion->IsProductTakable(box->Box_BarCode) || portion->Products.empty()) {
    if (UIManager* hud = Hud()) hud->InValidPortion();
  } else {
    // the box is the receiving side: its record is written first, so a stop between the two
    // writes leaves the unit counted in both, never in neither
    if (recorded) {
      // The count is raised only for the write. With 4 units, 5 is recorded and the count in
      // memory returns to 4 until the unit is really handed over.
      ++box->NumberOfProducts;
      store->UpdateBoxProductsJSonData(box->Index);
      --box->NumberOfProducts;
    }
    if (SceneObject* unit = portion->TryTaking(box->Box_BarCode)) {
      BoxSound(boxSound::TakeProduct);
      box->AddProduct(unit->Place());
      ShowBtn(taskType::PlaceProduct, true);
    } else {
      // The portion gave nothing after all, so the record is written again with the unraised
      // count, 4 in the example above.
      if (recorded) store->UpdateBoxProductsJSonData(box->Index);
      if (UIManager* hud = Hud()) hud->InValidPortion();
    }
  }
  // A full box drops the target, and the next look takes it afresh, offering only placing, and
  // that only if the portion has room.
  if (box->isFull()) {
    ShowBtn(taskType::TakeProduct, false);
    currentTarget = nullptr;
    m_lastHit = nullptr;
  } else if (portion->isEmpty()) {
    ShowBtn(taskType::TakeProduct, false);
  }
}

// ---- furniture ------------------------------------------------------------------------------------

void PlayerInteractor::MoveFurn() {
  if (!MoveableObj) {
    if (currentState != State::Free || !currentTarget) return;
    Furniture* piece = currentTarget->Get<Furniture>();
    if (!piece) return;
    ResetOutline();
    MoveableObj = piece->Carried();
    if (!MoveableObj) return;
  }
  // State and boxContainer change before the reset, which passes both on to the HUD. The rotate
  // button follows it, or the reset would hide it again.
  currentState = State::MovingObjects;
  boxContainer = nullptr;
  ResetCurrentTarget();
  m_lastHit = nullptr;
  ShowBtn(taskType::RotateFurniture, true);
  // the place button follows the ghost's own check: it is offered only where the piece may stand
  if (MovingAssistant* ghost = MoveableObj->Get<MovingAssistant>()) ghost->CheckAndAllowPlacing();
  setLabour(false);
}

void PlayerInteractor::RotateFurniture() {
  if (currentState != State::MovingObjects || !MoveableObj) return;
  Placement& p = MoveableObj->Place();
  // Multiplying on the right turns the piece about its own vertical axis, a quarter turn per
  // press, so four presses bring it back.
  p.SetLocalRotation(p.localRotation * Math::FromEuler({0.f, 90.f, 0.f}));
}

void PlayerInteractor::PlaceFurniture() {
  if (currentState != State::MovingObjects || !MoveableObj) return;
  MovingAssistant* ghost = MoveableObj->Get<MovingAssistant>();
  // A refusal changes nothing: the player keeps the ghost and can try elsewhere.
  if (!ghost || !ghost->PlacingAllowed()) return;  // red: the piece cannot stand there
  boxContainer = nullptr;
  ShowBtn(taskType::RotateFurniture, false);
  ShowBtn(taskType::CloseBox, false);
  ShowBtn(taskType::PlaceFurniture, false);
  ghost->EndAssist();
  // Must be cleared, since MoveFurn takes a non-null MoveableObj as a piece already in hand and
  // would skip picking the next one.
  MoveableObj = nullptr;
  currentState = State::Free;
  m_lastHit = nullptr;
}

// ---- prices ---------------------------------------------------------------------------------------

void PlayerInteractor::EditPortionPrice() {
  if (Portion* portion = targetPortion()) {
    portion->EditMyPrice();
    return;
  }
  Log::Warning("PlayerInteractor: the price tag looked at belongs to no shelf portion");
}

// Moves the parent so that the whole character goes along; with no parent, this object itself is
// moved.
void PlayerInteractor::SetTrans(Vec3 position, Vec3 rotation) {
  SceneObject* parent = Object().Parent();
  Placement& p = parent ? parent->Place() : Place();
  p.SetPosition(position);
  p.SetEuler(rotation);
}

// ---- serving at a counter -------------------------------------------------------------------------

void PlayerInteractor::OnCustomerArrive(CounterTask task) {
  if (task == CounterTask::CustomerArrived && currentState != State::Cashier)
    if (UIManager* hud = Hud()) hud->ShowMessage("CUSTOMER ARRIVED");
}

void PlayerInteractor::UseCounter() {
  if (currentState != State::Free || !currentCashCounter) return;
  currentState = State::Cashier;
  currentCashCounter->Use();
  ResetOutline();
  UIManager* hud = UIManager::Instance;
  if (hud) hud->PlayerMovement(false);
  if (TPC) {
    // The controller is switched off before the character is put at the counter's stand, and stays
    // off until LeaveCounter, so it does not move the player while serving.
    TPC->SetEnabled(false);
    if (Placement* stand = currentCashCounter->PlayerStandPos) TPC->Place().SetPositionAndRotation(stand->Position(), stand->Rotation());
  }
}

// The counter may be null by now; the state, the HUD's movement controls and the controller are
// restored all the same, so the player is not left stuck.
void PlayerInteractor::LeaveCounter() {
  if (currentState != State::Cashier) return;
  currentState = State::Free;
  if (currentCashCounter) currentCashCounter->Leave();
  if (UIManager* hud = UIManager::Instance) hud->PlayerMovement(true);
  if (TPC) TPC->SetEnabled(true);
  m_lastHit = nullptr;  // what is in view is offered afresh
}

// Casts through the tapped point, not the screen's centre, with the cashier's own layers but the
// same reach as the look ray. The tag of the nearest hit picks the counter's step, and other tags
// are ignored.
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

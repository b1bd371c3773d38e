#include "customers/CustomerAI.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "customers/CashCounter.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MaterialsFrom.h"
#include "platform/render/MeshRenderer.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/StoreManager.h"
#include "shelves/Product.h"
#include "world/EnvironmentManager.h"

namespace {
// Everyone walking somewhere to stand, so that no two pick the same standing point.
std::vector<const CustomerAI*> g_walkers;

constexpr float kArrived = 0.1f;       // metres of path left that count as there
constexpr float kPassBy = 1.f;         // metres from a street waypoint that count as passing it
constexpr float kProgress = 0.05f;     // metres nearer that count as getting on
constexpr float kSpotSpacing = 0.65f;  // metres between two people at one standing point
constexpr float kReach = 0.6f;         // metres from a standing spot that count as standing on it
constexpr float kSettle = 1.f;         // seconds without getting nearer, within reach of its spot, that count as there
constexpr float kAskAgain = 1.f;       // seconds between asking again for the way to a spot out of reach
constexpr float kQueueReach = 1.5f;    // metres from its queue place a payer may wait from (the place taken)
constexpr float kCashierReach = 2.5f;  // metres from the cashier's place within which a held-out card can be tapped

void setCollider(Placement* held, bool enabled) {
  if (!held) return;
  if (BoxCollider* c = held->Object().Get<BoxCollider>()) c->SetEnabled(enabled);
}
}  // namespace

// ---- life -----------------------------------------------------------------------------------------

void CustomerAI::OnCreated() {
  if (!My_Animator) My_Animator = Object().Get<AnimationController>();
  if (!My_Animator && Place().ChildCount() > 0) My_Animator = Place().Child(0)->Object().Get<AnimationController>();
  if (!My_NMA) My_NMA = Object().Get<NavAgent>();
  Engine& engine = GetEngine();
  if (CardPrefab && HandTransform)
    if (SceneObject* card = engine.Clone(*CardPrefab, &HandTransform->Object())) MyInstatiatedCard = &card->Place();
  if (CashPrefab && HandTransform)
    if (SceneObject* cash = engine.Clone(*CashPrefab, &HandTransform->Object())) MyInstatiatedCash = &cash->Place();
  if (My_Animator) My_Animator->SetTrigger("Male");
}

void CustomerAI::OnDisabled() {
  // back in the pool: the next trip starts afresh
  std::erase(g_walkers, this);
  m_turning.Stop();
  isWalkling = isDoingST = isCustomer = TriedShopOnce = hasBag = isPaying = false;
  TargetPortionIndex = -1;
  CurrentCashCounter = nullptr;
  Budget = ProductNeed = ProductsTaken = destIndex = 0;
  RegisteredProduct = nullptr;
  bag = nullptr;
  products = {};
  m_holdingOut = false;
  m_countedIn = false;
  m_stillFor = 0.f;
}

void CustomerAI::OnDestroyed() { std::erase(g_walkers, this); }

void CustomerAI::SetUniqueness(int Id) {
  My_id = Id;
  if (Materials.empty() || !_renderer) return;
  _renderer->materials = Materials[size_t(Id) % Materials.size()].mats;
  MaterialsFrom::SourceChanged(*_renderer);  // the limbs and the far looks dress alike
}

// ---- walking --------------------------------------------------------------------------------------

void CustomerAI::GotoLoc(Placement& target) {
  GoingTowards = &target;
  GotoLoc(freeSpotNear(target));
}

void CustomerAI::GotoLoc(const Vec3& position) {
  if (My_Animator) {
    My_Animator->SetBool("Walk", !hasBag);
    My_Animator->SetBool("WalkWithBag", hasBag);
  }
  walkTo(position);
  isWalkling = true;
  isDoingST = false;
}

void CustomerAI::walkTo(const Vec3& position) {
  m_goal = position;
  m_stillFor = 0.f;
  m_bestDistance = Math::Distance(Place().Position(), position);
  if (std::find(g_walkers.begin(), g_walkers.end(), this) == g_walkers.end()) g_walkers.push_back(this);
  if (My_NMA) {
    if (!My_NMA->enabled()) My_NMA->SetEnabled(true);
    My_NMA->SetDestination(position);
  }
}

// A standing point another person already walks to or stands at is taken: stand beside it,
// along the point's own right, first one side then the other.
Vec3 CustomerAI::freeSpotNear(const Placement& spot) const {
  const Vec3 base = spot.Position();
  const Vec3 side = spot.Right();
  for (int k = 0; k < 9; ++k) {
    const float offset = kSpotSpacing * float((k + 1) / 2) * (k % 2 == 1 ? 1.f : -1.f);
    const Vec3 candidate = base + side * offset;
    const bool taken = std::any_of(g_walkers.begin(), g_walkers.end(), [&](const CustomerAI* other) {
      return other != this && Math::Distance(other->m_goal, candidate) < kSpotSpacing * 0.9f;
    });
    if (!taken) return candidate;
  }
  return base;
}

void CustomerAI::OnFrame() {
  if (!isWalkling) return;
  // a street waypoint is a point to pass, not a spot to stand on: it counts as reached a step
  // away, so people walking the same way never queue for it
  const bool street = onStreetLeg();
  const bool stopped = My_NMA ? (My_NMA->RemainingDistance() < (street ? kPassBy : kArrived) && (street || !My_NMA->HasPath())) : true;
  // the agent stops at the nearest point it could reach when it set off (a shut door between):
  // only stopping at the spot itself is arriving; short of it, the way is asked for again
  Vec3 left = m_goal - Place().Position();
  left.y = 0.f;
  if (stopped && (street || !My_NMA || glm::length(left) < kReach)) {
    arrive();
    return;
  }
  Vec3 detour = My_NMA ? My_NMA->Destination() - m_goal : Vec3(0.f);
  detour.y = 0.f;
  const bool elsewhere = !street && glm::length(detour) > kReach;  // heading for the nearest point it can reach instead
  if ((stopped || elsewhere) && (m_askAgainIn -= Time::deltaTime) <= 0.f) {
    m_askAgainIn = kAskAgain;
    My_NMA->SetDestination(m_goal);
  }
  // never stuck: getting no nearer for StuckAfter seconds of game time means re-planning (on
  // the pavement sooner: nobody stands about there)
  const float distance = Math::Distance(Place().Position(), m_goal);
  if (distance < m_bestDistance - kProgress) {
    m_bestDistance = distance;
    m_stillFor = 0.f;
  } else if ((m_stillFor += Time::deltaTime) >= kSettle && !street && glm::length(left) < kReach) {
    // within a step of its spot and held off it by the people beside it: it is there (waiting
    // the whole stuck time first kept customers standing about at the shelves and in the line)
    m_stillFor = 0.f;
    if (My_NMA) My_NMA->ResetPath();
    arrive();
  } else if (m_stillFor >= (street ? StreetStuckAfter : StuckAfter)) {
    m_stillFor = 0.f;
    replan();
  }
}

void CustomerAI::arrive() {
  if (My_Animator) My_Animator->SetBool("Walk", false);
  isWalkling = false;
  PerformDesiredTask();
}

bool CustomerAI::onStreetLeg() const {
  return !isCustomer && !isPaying && GoingTowards && std::find(path.begin(), path.end(), GoingTowards) != path.end();
}

void CustomerAI::replan() {
  Log::Info("Customer " + std::to_string(My_id) + " made no way for " + std::to_string(int(StuckAfter)) + " s and re-plans");
  Vec3 left = m_goal - Place().Position();
  left.y = 0.f;
  const float short_ = glm::length(left);
  if (TargetPortionIndex >= 0 && !isPaying) {
    giveUpPick();  // that shelf cannot be reached: choose again
    if (ProductNeed == 0 && products.empty()) leaveShop("could not reach the shelf");
    PerformDesiredTask();
    return;
  }
  if (isPaying && short_ > kQueueReach && !withinCashiersReach()) {
    // held up on the way to the line (a jam in a narrow gap): it asks for the way again, for
    // products laid down and a card held out from across the shop are out of the cashier's reach
    if (CurrentCashCounter && CurrentCashCounter->LetNearerAhead(*this)) return;  // sent on to its new place
    walkTo(m_goal);
    return;
  }
  if (isCustomer || isPaying) {
    // a queue place or the bag place taken by someone who does not move: do it from here
    if (My_NMA) My_NMA->ResetPath();
    arrive();
    return;
  }
  // on the street: go on to the next waypoint
  GotoPathLoc(destIndex++);
}

bool CustomerAI::withinCashiersReach() const {
  const Placement* cashier = CurrentCashCounter ? CurrentCashCounter->PlayerStandPos : nullptr;
  if (!cashier) return false;
  Vec3 apart = cashier->Position() - Place().Position();
  apart.y = 0.f;
  return glm::length(apart) < kCashierReach;
}

void CustomerAI::giveUpPick() {
  if (StoreManager* store = StoreManager::Instance)
    if (StoreManager::DataStruct* entry = store->GetData(DataIndex))
      if (std::find(entry->FreeIndexes.begin(), entry->FreeIndexes.end(), TargetPortionIndex) == entry->FreeIndexes.end() &&
          entry->GetPortion(TargetPortionIndex))
        entry->FreeIndexes.push_back(TargetPortionIndex);
  TargetPortionIndex = -1;
  if (ProductNeed > ProductsTaken) --ProductNeed;
}

// ---- the street path ------------------------------------------------------------------------------

void CustomerAI::initiate(std::vector<Placement*> Path) {
  ProductsTaken = 0;
  path = std::move(Path);
  destIndex = 1;
  GotoPathLoc(1);
}

void CustomerAI::GotoPathLoc(int Index) {
  if (Index < int(path.size())) {
    if (Index >= 0 && path[size_t(Index)]) {
      GoingTowards = path[size_t(Index)];
      GotoLoc(GoingTowards->Position());  // the pavement is wide: no need to keep apart at waypoints
    }
    return;
  }
  isWalkling = isDoingST = hasBag = isPaying = false;
  if (bag && Quill_ObjectPooler::Instance) Quill_ObjectPooler::Instance->ReturnObj(objTypes::Bag, *bag);
  bag = nullptr;
  if (My_Animator) {
    My_Animator->SetBool("Walk", false);
    My_Animator->SetBool("WalkWithBag", false);
  }
  // back to the people pool, which resets this person for its next trip; the clock counts it in
  if (EnvironmentManager::Instance) EnvironmentManager::Instance->ReturnWanderer(Object());
  else if (Quill_ObjectPooler::Instance) Quill_ObjectPooler::Instance->ReturnObj(objTypes::Customer, Object());
}

void CustomerAI::OnTriggerEnter(SceneObject& other) {
  if (TriedShopOnce) return;
  TriedShopOnce = true;  // one chance a trip, at the first zone met
  if (!other.CompareTag("ShopFront")) return;
  if (Random::RangeInclusive(0, 99) < IgnoreShopRate) return;
  StoreManager* store = StoreManager::Instance;
  if (!store || !store->NeedCustomer(Object())) return;
  m_countedIn = true;
  GetReadyToShop();
}

// ---- shopping -------------------------------------------------------------------------------------

void CustomerAI::GetReadyToShop() {
  const std::vector<int> kinds = StoreManager::Instance ? StoreManager::Instance->GetAvailableProductsTypes() : std::vector<int>{};
  Budget = Random::RangeInclusive(100, 999);
  ProductNeed = kinds.size() <= 1 ? 1 : Random::RangeInclusive(1, int(kinds.size()) - 1);
  PaymentType = Random::Chance(0.5f) ? paymentType::Cash : paymentType::Card;
  PerformDesiredTask();
}

void CustomerAI::UpdatetargetProduct() {
  TargetPortionIndex = -1;
  PerformDesiredTask();
}

void CustomerAI::leaveShop(const char* emptyHandedWhy) {
  if (isCustomer && ProductsTaken == 0 && emptyHandedWhy)
    Log::Info("Customer " + std::to_string(My_id) + " leaves without buying: " + emptyHandedWhy);
  isCustomer = false;
  ProductNeed = 0;
  if (m_countedIn && StoreManager::Instance) StoreManager::Instance->CustomerLeft();
  m_countedIn = false;
}

void CustomerAI::PerformDesiredTask() {
  StoreManager* store = StoreManager::Instance;
  // each pass either ends the step or changes what the next pass sees (a target dropped, the
  // need lowered), so a few passes always settle it
  for (int pass = 0; pass < 256; ++pass) {
    // 1. at a reserved portion: take its last unit
    if (TargetPortionIndex >= 0) {
      RegisteredProduct = store ? store->GetProduct(DataIndex, TargetPortionIndex) : nullptr;
      if (RegisteredProduct) {
        if (My_Animator) My_Animator->SetTrigger("Pick");
        isDoingST = true;
        return;
      }
      TargetPortionIndex = -1;
      continue;
    }
    // 2. wanting more: choose a kind and reserve a portion of it
    if (ProductsTaken < ProductNeed) {
      const std::vector<int> kinds = store ? store->GetAvailableProductsTypes() : std::vector<int>{};
      if (kinds.empty()) {
        ProductNeed = ProductsTaken;  // nothing left on the shelves: shop no more
        if (products.empty()) leaveShop("nothing on the shelves");
        continue;
      }
      DataIndex = kinds[size_t(Random::Index(int(kinds.size())))];
      TargetPortionIndex = store->GetProductPortionIndex(DataIndex);
      if (TargetPortionIndex == -1) {
        --ProductNeed;
        if (ProductNeed == 0 && products.empty()) leaveShop("every shelf of what it wanted was being picked from");
        continue;
      }
      if (Placement* at = store->GetShelfPos(DataIndex, TargetPortionIndex)) {
        GotoLoc(*at);
        isCustomer = true;
        return;
      }
      --ProductNeed;
      continue;
    }
    // 3. done shopping with something to pay for: queue, and at the queue place lay it down
    if (!products.empty()) {
      if (!isPaying) {
        isPaying = true;
        CurrentCashCounter = store ? store->GetAvailableCounter() : nullptr;
        if (!CurrentCashCounter) {
          Log::Error("Customer " + std::to_string(My_id) + " has nowhere to pay and puts its products back in the pool");
          for (SceneObject* p : products)
            if (Quill_ObjectPooler::Instance) Quill_ObjectPooler::Instance->ReturnProduct(p->Get<Product>() ? p->Get<Product>()->Barcode : 0, *p);
          products.clear();
          isPaying = false;
          continue;
        }
        CurrentCashCounter->AddWaitingCustomer(*this);
        return;
      }
      isDoingST = true;
      if (CurrentCashCounter->TryPlaceProductsOnCounter(My_id) && CurrentCashCounter->Counter_CVC)
        RotateToTarget(CurrentCashCounter->Counter_CVC->Place());
      if (CurrentCashCounter->BillCounterStandingPos) Place().SetRotation(CurrentCashCounter->BillCounterStandingPos->Rotation());
      return;
    }
    // 4. nothing carried and either the bag is on the arm or it never bought: walk on
    if (hasBag || !isCustomer || !CurrentCashCounter) {
      if (isCustomer) leaveShop("what it chose was gone");
      GotoPathLoc(destIndex++);
      return;
    }
    // 5. paid: fetch the bag from the counter
    if (!bag) {
      bag = CurrentCashCounter->TakeBagGO();
      if (!bag) {
        Log::Warning("Customer " + std::to_string(My_id) + " finds no bag at the counter and leaves without one");
        leaveShop();
        continue;
      }
      if (CurrentCashCounter->TakeBagStandingPos) GotoLoc(*CurrentCashCounter->TakeBagStandingPos);
      else GotoLoc(Place().Position());
      return;
    }
    Vec3 toBag = bag->Place().Position() - Place().Position();
    toBag.y = 0.f;
    if (glm::length(toBag) > 1e-4f) Place().SetRotation(Math::LookRotation(toBag));
    if (BagParent) BagParent->SetLocalEuler(BagParentIdleRot);
    if (My_Animator) My_Animator->SetTrigger("Pick");
    isDoingST = true;
    return;
  }
  Log::Error("Customer " + std::to_string(My_id) + " could not decide what to do next");
}

// ---- the pick clip --------------------------------------------------------------------------------

void CustomerAI::GrabProduct() {
  if (!isDoingST) return;  // a pick clip this person's decision did not start
  if (!RegisteredProduct) {
    GrabBag();
    return;
  }
  ++ProductsTaken;
  products.push_back(RegisteredProduct);
  RegisteredProduct->SetActive(false);
  RegisteredProduct->Place().SetParent(&Place(), false);
  RegisteredProduct = nullptr;
}

void CustomerAI::GrabBag() {
  if (!bag || !BagTrans) return;
  bag->Place().SetParent(BagTrans, false);
  bag->Place().SetLocalPosition(Vec3(0.f));
  bag->Place().SetLocalRotation(Math::Identity);
  hasBag = true;
}

void CustomerAI::AnimationComplete() {
  if (!isDoingST) return;
  if (hasBag && BagParent) Tweens::LocalRotate(*BagParent, BagParentPickRot, 0.2f);
  TargetPortionIndex = -1;
  isDoingST = false;
  PerformDesiredTask();
}

// ---- paying ---------------------------------------------------------------------------------------

Placement* CustomerAI::heldPayment() const { return PaymentType == paymentType::Cash && MyInstatiatedCash ? MyInstatiatedCash : MyInstatiatedCard; }

void CustomerAI::Pay() {
  if (My_Animator) My_Animator->SetTrigger("Pay");
  if (Placement* held = heldPayment()) held->Object().SetActive(true);
}

void CustomerAI::CardReady() {
  if (My_Animator) My_Animator->SetFloat("Speed", 0.f);
  setCollider(heldPayment(), true);
  m_holdingOut = true;
}

void CustomerAI::PaymentTaken() {
  if (My_NMA) My_NMA->SetEnabled(true);
  setCollider(MyInstatiatedCard, false);
  setCollider(MyInstatiatedCash, false);
  m_holdingOut = false;
  if (My_Animator) My_Animator->SetFloat("Speed", 1.f);
}

void CustomerAI::PaymentSuccessful() {
  products.clear();
  isPaying = false;
  TargetPortionIndex = -1;
  isDoingST = false;
  PerformDesiredTask();
  StartSequence(ReturnCardToHand());
}

Sequence CustomerAI::ReturnCardToHand() {
  Placement* card = MyInstatiatedCard;
  if (!card || !HandTransform) co_return;
  card->SetParent(HandTransform, true);
  Tweens::LocalMove(*card, Vec3(0.f), 0.2f);
  Tweens::LocalRotate(*card, Vec3(0.f), 0.2f);
  co_await Wait(0.2f);
  if (MyInstatiatedCard) MyInstatiatedCard->Object().SetActive(false);
  if (MyInstatiatedCash) {  // the notes went into the drawer; a fresh bundle waits for the next trip
    MyInstatiatedCash->Object().SetActive(false);
    MyInstatiatedCash->SetLocalPosition(Vec3(0.f));
  }
}

// ---- turning at the counter -----------------------------------------------------------------------

void CustomerAI::RotateToTarget(Placement& target) {
  m_turning.Stop();
  m_turning = StartSequence(turnTowards(Ref<Placement>(target)));
}

Sequence CustomerAI::turnTowards(Ref<Placement> target) {
  if (My_NMA) My_NMA->SetEnabled(false);  // off until the payment is taken
  if (!target) co_return;
  Vec3 to = target->Position() - Place().Position();
  to.y = 0.f;
  const Quat goal = Math::LookRotation(to);
  co_await NextFrame();  // the decision step sets the standing rotation first; the turn starts from it
  while (true) {
    const float remaining = Math::Angle(Place().Rotation(), goal);
    if (remaining < 0.1f) {
      Place().SetRotation(goal);
      co_return;
    }
    const float step = 200.f * Time::deltaTime;
    Place().SetRotation(glm::slerp(Place().Rotation(), goal, std::min(1.f, step / remaining)));
    co_await NextFrame();
  }
}

void CustomerAI::RotateToTargetDirect(const Placement& target) {
  Vec3 to = target.Position() - Place().Position();
  to.y = 0.f;
  if (glm::length(to) > 1e-4f) Place().SetRotation(Math::LookRotation(to));
}

#pragma once
#include <vector>

#include "customers/CounterTask.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"

class AnimationController;
class CashCounter;
class MeshRenderer;
class NavAgent;
class Placement;
struct Template;

// One complete material list for a person's body renderer: one look of the pool's people.
struct Mats {
  std::vector<MaterialPtr> mats;
};

// One person of the street and the shop: walks its street path, may decide at the shop front to
// come in, takes products from the shelves, queues at a counter, pays and walks on with its bag.
// Some steps are called by its animation clips (GrabProduct, AnimationComplete, CardReady).
class CustomerAI : public Component {
 public:
  // ---- scene data ------------------------------------------------------------------------------
  Placement* HandTransform = nullptr;  ///< hand anchor; the payment card hangs from it
  Placement* BagTrans = nullptr;       ///< where a picked-up bag is attached
  Placement* BagParent = nullptr;      ///< pivot of the bag arm
  Vec3 BagParentPickRot{0.f};          ///< local Euler degrees of BagParent while the bag is carried
  Vec3 BagParentIdleRot{0.f};          ///< local Euler degrees set just before the bag is picked up
  const Template* CardPrefab = nullptr;  ///< the payment card (starts hidden)
  Placement* MyInstatiatedCard = nullptr;  ///< the card clone, child of HandTransform
  const Template* CashPrefab = nullptr;  ///< the notes a cash payer holds out (starts hidden)
  Placement* MyInstatiatedCash = nullptr;  ///< the notes' clone, child of HandTransform
  std::vector<Mats> Materials;         ///< material sets, one per look
  MeshRenderer* _renderer = nullptr;   ///< the body renderer that is dressed

  // ---- state -----------------------------------------------------------------------------------
  bool isCustomer = false;   ///< from the first walk to a shelf until it leaves the shop
  int My_id = 0;             ///< unique within the people pool; the counter tells customers apart by it
  int Budget = 0;            ///< drawn when it decides to shop; no purchase rule reads it
  int ProductNeed = 0;       ///< products wanted in all; one less for each pick that cannot be made
  int ProductsTaken = 0;
  int destIndex = 0;         ///< the street waypoint to use when the path is resumed
  std::vector<SceneObject*> products;  ///< carried (hidden, children of the person) until laid on the counter
  AnimationController* My_Animator = nullptr;
  NavAgent* My_NMA = nullptr;
  std::vector<Placement*> path;  ///< the street path being walked
  bool isWalkling = false;   ///< a destination was set and its arrival is not yet handled
  bool isDoingST = false;    ///< standing to do something (picking, waiting at the counter)
  int TargetPortionIndex = -1;  ///< the shelf portion reserved for the next pick; -1 for none
  int DataIndex = -1;        ///< barcode of the kind chosen for the next pick; -1 for none
  bool TriedShopOnce = false;   ///< its one chance to enter has been used on this trip
  int IgnoreShopRate = 20;   ///< percent of persons at the shop front that walk past
  bool isPaying = false;     ///< sent to a counter
  CashCounter* CurrentCashCounter = nullptr;
  SceneObject* RegisteredProduct = nullptr;  ///< the product handed out for the pick under way
  bool hasBag = false;
  Placement* GoingTowards = nullptr;  ///< the last placement given as destination
  SceneObject* bag = nullptr;         ///< the bag waiting for it at the counter, then carried
  paymentType PaymentType = paymentType::Card;  ///< drawn when it starts shopping, about half each

  // not getting stuck
  float StuckAfter = 8.f;  ///< game seconds without getting nearer before it re-plans
  float StreetStuckAfter = 2.5f;  ///< the same on the pavement, where it just walks on

  // ---- operations ------------------------------------------------------------------------------
  void initiate(std::vector<Placement*> Path);  // a wanderer starts a street path
  void SetUniqueness(int Id);  // the pool numbers each person once; persons cycle through the looks
  void GetReadyToShop();
  void PerformDesiredTask();   // the decision step
  void UpdatetargetProduct();  // drops the current target and decides again
  void GotoLoc(Placement& target);
  void GotoLoc(const Vec3& position);
  void GotoPathLoc(int Index);
  void RotateToTarget(Placement& target);
  void RotateToTargetDirect(const Placement& target);

  // payment, in the order the counter calls it
  void Pay();
  void CardReady();  // the pay clip: the card (or the notes) is held out
  void PaymentTaken();
  void PaymentSuccessful();
  Sequence ReturnCardToHand();

  // the pick clip
  void GrabProduct();
  void GrabBag();
  void AnimationComplete();

  // what it is doing, for the store's views and tests
  bool IsStuckFree() const { return m_stillFor < StuckAfter; }
  bool HoldsOutPayment() const { return m_holdingOut; }

 protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnTriggerEnter(SceneObject& other) override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  Sequence turnTowards(Ref<Placement> target);
  void walkTo(const Vec3& position);
  void arrive();
  void replan();
  bool onStreetLeg() const;  // walking to a waypoint of its street path
  Vec3 freeSpotNear(const Placement& spot) const;  // the spot, or beside it when another person stands there
  Placement* heldPayment() const;
  void giveUpPick();
  void leaveShop(const char* emptyHandedWhy = nullptr);
  bool withinCashiersReach() const;  // where a card held out can be tapped from behind its counter  // the reason is logged when it bought nothing

  SequenceHandle m_turning;
  Vec3 m_goal{0.f};           // where it is walking
  float m_bestDistance = 0.f; // nearest it has come to m_goal on this walk
  float m_stillFor = 0.f;     // game seconds without getting nearer
  float m_askAgainIn = 0.f;   // game seconds until the way to an unreached spot is asked for again
  bool m_holdingOut = false;  // the card or notes are held out and tappable
  bool m_countedIn = false;   // the store counts it as a customer inside
};

#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"

class AnimationController;
class MeshRenderer;
class NavAgent;
class Placement;
struct Template;

// One complete material list for a person's body renderer: one look of the pool's people.
struct Mats {
  std::vector<MaterialPtr> mats;
};

// One person of the street and the shop. So far it has its identity and look in the people
// pool and walks its street path from end to end; deciding to shop, shopping and paying come
// with the customers' own work.
class CustomerAI : public Component {
 public:
  // ---- scene data ------------------------------------------------------------------------------
  Placement* HandTransform = nullptr;  ///< hand anchor; the payment card hangs from it
  Placement* BagTrans = nullptr;       ///< where a picked-up bag is attached
  Placement* BagParent = nullptr;      ///< pivot of the bag arm
  Vec3 BagParentPickRot{0.f};          ///< local Euler degrees of BagParent while the bag is carried
  Vec3 BagParentIdleRot{0.f};          ///< local Euler degrees set just before the bag is picked up
  const Template* CardPrefab = nullptr;  ///< the payment card
  std::vector<Mats> Materials;         ///< material sets, one per look
  MeshRenderer* _renderer = nullptr;   ///< the body renderer that is dressed
  float StreetStillFor = 2.5f;         ///< game seconds a walker may get no nearer on the pavement before it walks on

  // ---- state -----------------------------------------------------------------------------------
  bool isCustomer = false;
  int My_id = 0;             ///< unique within the people pool
  int ProductsTaken = 0;
  int destIndex = 0;         ///< the street waypoint to use when the path is resumed
  AnimationController* My_Animator = nullptr;
  NavAgent* My_NMA = nullptr;
  std::vector<Placement*> path;  ///< the street path being walked
  bool isWalkling = false;   ///< a destination was set and its arrival is not yet handled
  bool isDoingST = false;    ///< standing to do something; false while walking
  bool isPaying = false;
  bool hasBag = false;
  Placement* GoingTowards = nullptr;  ///< the last placement given as destination
  SceneObject* bag = nullptr;         ///< the bag assigned at the counter, then carried

  // ---- operations ------------------------------------------------------------------------------
  void initiate(std::vector<Placement*> Path);  // a wanderer starts a street path at waypoint 1
  // The pool numbers each person once; persons 0..N-1 cycle through the material sets.
  void SetUniqueness(int Id);
  void PerformDesiredTask();  // the decision step; a wanderer walks on along its path
  void GotoLoc(Placement& target);
  void GotoLoc(const Vec3& position);
  // Walks to street waypoint Index; at Index == the number of waypoints the path is finished
  // and the person goes back to the people pool.
  void GotoPathLoc(int Index);

 protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  bool onStreetLeg() const;

  float m_stillFor = 0.f;  // game seconds of the current street leg without getting nearer
  float m_nearest = 0.f;   // metres: the least path left on this leg so far
};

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

// One person of the street and the shop. So far its identity in the people pool and its look
// exist; walking, shopping and paying come with the customers' own work.
class CustomerAI : public Component {
 public:
  // scene data
  Placement* HandTransform = nullptr;  ///< hand anchor; the payment card hangs from it
  Placement* BagTrans = nullptr;       ///< where a picked-up bag is attached
  Placement* BagParent = nullptr;      ///< pivot of the bag arm
  Vec3 BagParentPickRot{0.f};          ///< local Euler degrees of BagParent while the bag is carried
  Vec3 BagParentIdleRot{0.f};          ///< local Euler degrees set just before the bag is picked up
  const Template* CardPrefab = nullptr;  ///< the payment card
  std::vector<Mats> Materials;         ///< material sets, one per look
  MeshRenderer* _renderer = nullptr;   ///< the body renderer that is dressed
  AnimationController* My_Animator = nullptr;
  NavAgent* My_NMA = nullptr;

  int My_id = 0;  ///< unique within the people pool

  // The pool numbers each person once; persons 0..N-1 cycle through the material sets.
  void SetUniqueness(int Id);
};

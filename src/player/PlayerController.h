#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

// The player character's root: the one instance other code reaches, and a way to put the
// character somewhere.
class PlayerController : public Component {
 public:
  static inline PlayerController* instance = nullptr;

  // Puts this object at pos (world, metres) with the Euler rotation rot (degrees).
  void SetTrans(Vec3 pos, Vec3 rot);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};

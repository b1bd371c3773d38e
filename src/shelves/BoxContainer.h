#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

enum class boxtype : int { ProductBox = 0, FurnitureBox = 1, None = 2 };

// Common base of the boxes in the store: what a box holds, where it stands in the store's list
// of boxes, and its lid operations (which the kinds of box give meaning). Every box records
// where it lands in the store's layout file and is recycled by the bin once empty.
class BoxContainer : public Component {
 public:
  enum class state : int { Idle = 0, Busy = 1 };

  int Index = 0;        ///< position in the store's list of boxes and in "BoxesData"
  int Box_BarCode = 0;  ///< barcode of what it holds; set by the pool
  Vec3 Volume{0.f};     ///< offset while carried; set in the template
  boxtype Type = boxtype::None;
  bool isOPen = false;
  bool IsThrown = false;  ///< thrown by the player and not landed since
  int NumberOfProducts = -1;  ///< units inside; -1: never opened, a full load

  // lid operations; the base box has none
  virtual SceneObject* Open() { return nullptr; }
  virtual void init(int barcode, int NumOfProducts) {}
  virtual void TryClose() {}
  virtual bool isEmpty() { return false; }
  virtual bool isFull() { return false; }

  boxtype GetBoxType() const { return Type; }

  // Physics of a box lying in the store: a body with gravity and its collider on. A carried box
  // is held still instead (kinematic, no gravity, collider off) so it neither falls nor bumps.
  void SetLoose(bool loose);

  // the box is this entry of the store's list of boxes (a box still in the pool is not)
  bool Registered() const;

  void OnCollision(SceneObject& other) override;  // the bin, or a landing to record
};

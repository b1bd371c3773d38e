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

  // A box handed out at the delivery point, thrown or put back has its place written once it
  // has landed (touched something) and come to rest (StoreManager::OnFrame). Contacts themselves
  // write nothing: a box settling where it was loaded, or jostled, is not written at every touch.
  void AwaitLanding() { m_landing = true, m_touched = false; }
  bool AwaitsLanding() const { return m_landing; }
  bool Touched() const { return m_touched; }  // since it was handed out or thrown
  void LandingRecorded() { m_landing = m_touched = false; }
  // Told every frame whether the box is still; true once it has been still for a few frames in a
  // row (a box at the top of a bounce is not at rest).
  bool Rests(bool stillNow) {
    m_stillFrames = stillNow ? m_stillFrames + 1 : 0;
    return m_stillFrames >= 10;
  }

  void OnCollision(SceneObject& other) override;  // the bin, or a landing to record

 private:
  bool m_landing = false;  // handed out, thrown or put back; its place not written since
  bool m_touched = false;  // it has landed
  int m_stillFrames = 0;
};

/*
 * Switches a box between loose and held physics, checks its entry in the store's list, and sorts
 * contacts into player, bin and landing.
 */
#include "shelves/BoxContainer.h"

#include "hud/UIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/StoreManager.h"

void BoxContainer::SetLoose(bool loose) {
  if (RigidBody* body = Object().Get<RigidBody>()) {
    body->SetIsKinematic(!loose);
    body->SetUseGravity(loose);
    // Earlier motion is dropped, so a throw's speed must be given after this call.
    body->ResetVelocity();
  }
  if (BoxCollider* collider = Object().Get<BoxCollider>()) collider->SetEnabled(loose);
}

bool BoxContainer::Registered() const {
  const StoreManager* store = StoreManager::Instance;
  // Index starts at 0, so a pooled box could match entry 0 by number; comparing pointers rules
  // that out.
  return store && Index >= 0 && size_t(Index) < store->AllBoxes.size() && store->AllBoxes[size_t(Index)] == this;
}

void BoxContainer::OnCollision(SceneObject& other) {
  if (other.CompareTag("Player")) return;
  if (other.CompareTag("Bin")) {
    if (Type != boxtype::ProductBox || !IsThrown) return;
    if (NumberOfProducts != 0) {  // -1 too: a box never opened is full
      if (UIManager::Instance) UIManager::Instance->ShowMessage("THIS BOX ISN'T EMPTY");
      // IsThrown stays set, so touching the bin again before landing repeats the message.
      return;
    }
    if (Quill_ObjectPooler::Instance) Quill_ObjectPooler::Instance->ReturnBox(Type, Box_BarCode, Object());
    TryClose();
    return;
  }
  // landed: its place is written once it comes to rest
  IsThrown = false;
  if (m_landing) m_touched = true;
}

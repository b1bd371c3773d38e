#include "content/StoreInteractables.h"

#include "content/StoreLayers.h"
#include "fx/OutlineObj.h"
#include "platform/core/SceneObject.h"
#include "player/PlayerInteractor.h"
#include "player/ThirdPersonController.h"
#include "store/StoreManager.h"

void DressInteractor(PlayerInteractor& hands, SceneObject& pet, ThirdPersonController& tpc) {
  hands.range = 3.f;
  hands.freeLayerMask = StoreLayers::kLookMask;
  hands.blockingLayerMask = LayerBit(StoreLayers::Default);
  hands.cashierLayerMask = StoreLayers::kCashierMask;
  hands.boxPickLocOffset = {0.f, -0.62f, 0.4f};  // low in front of the chest, clear of the view's middle
  hands.Pet = &pet;
  hands.TPC = &tpc;
}

void SetBoxBounds(StoreManager& store) {
  // the building with a margin; below the floor a box has fallen through it
  store.BoxAreaMin = {-13.f, -2.f, -8.f};
  store.BoxAreaMax = {13.f, 6.f, 14.f};
}

void AddOutline(SceneObject& object) {
  OutlineObj& outline = object.Add<OutlineObj>();
  outline.IncludeChildren = true;
  outline.outlineMode = OutlineObj::Mode::OutlineVisible;
  outline.outlineColor = Color::Hex(0xffe14d);
  outline.outlineWidth = 5.f;
  outline.needsUpdate = true;
  outline.SetEnabled(false);  // pointed out by the look ray only
}

void RegisterOutlineMaterials() {
  auto& assets = OutlineObj::MaterialAssets();
  assets["Materials/OutlineMask"] = std::make_shared<Material>("OutlineMask", Shader::OutlineMask);
  assets["Materials/OutlineFill"] = std::make_shared<Material>("OutlineFill", Shader::OutlineFill);
}

#include "shelves/MovingAssistant.h"

#include <algorithm>

#include "hud/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/render/Camera.h"
#include "player/PlayerInteractor.h"
#include "shelves/Furniture.h"
#include "shelves/FurnitureContainer.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/StoreManager.h"

void MovingAssistant::OnEnabled() {
  PlayerTrans = PlayerInteractor::Instance ? &PlayerInteractor::Instance->Place() : nullptr;
  Camera* camera = Camera::Main();
  CameraTrans = camera ? &camera->Place() : nullptr;
  follow();  // where the player sees it from the first frame on
  CheckAndAllowPlacing();
}

void MovingAssistant::OnDisabled() {
  // a ghost back in the pool starts its next placement touching nothing
  collisionsGOs.clear();
  m_areas.clear();
  isinShop = false;
}

void MovingAssistant::OnFrame() { follow(); }

// Three metres ahead along the camera's forward direction with its vertical part dropped (not
// renormalised: looking down brings the ghost closer).
void MovingAssistant::follow() {
  if (!PlayerTrans || !CameraTrans) return;
  const Vec3 p = PlayerTrans->Position(), f = CameraTrans->Forward();
  Place().SetPosition({p.x + 3.f * f.x, height, p.z + 3.f * f.z});
}

void MovingAssistant::OnTriggerEnter(SceneObject& other) {
  Placement* body = &other.Place();
  if (std::find(collisionsGOs.begin(), collisionsGOs.end(), body) != collisionsGOs.end()) return;
  collisionsGOs.push_back(body);
  if (other.CompareTag("FurniturePlacableArea")) m_areas.push_back(body);
  CheckAndAllowPlacing();
}

void MovingAssistant::OnTriggerExit(SceneObject& other) {
  std::erase(collisionsGOs, &other.Place());
  std::erase(m_areas, &other.Place());
  CheckAndAllowPlacing();
}

// The floor is made of several areas (the shop's and each opened section's): the ghost may touch
// any of them at once, and nothing else. Leaving one area while still over another keeps it in.
bool MovingAssistant::PlacingAllowed() const { return !m_areas.empty() && m_areas.size() == collisionsGOs.size(); }

void MovingAssistant::CheckAndAllowPlacing() {
  isinShop = !m_areas.empty();
  const bool allowed = PlacingAllowed();
  if (GreenMesh) GreenMesh->SetActive(allowed);
  if (RedMesh) RedMesh->SetActive(!allowed);
  if (UIManager::Instance) UIManager::Instance->ActivateBtn(taskType::PlaceFurniture, allowed);
}

void MovingAssistant::EndAssist() {
  Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance;
  StoreManager* store = StoreManager::Instance;
  if (!pooler || !store) {
    Log::Error("MovingAssistant: the piece cannot be placed without the object pool and the store");
    return;
  }
  const Vec3 at = Place().Position(), euler = Place().Euler();
  SceneObject* piece = pooler->SpawnFurniture(BarCode, at, euler, nullptr);
  Furniture* furniture = piece ? piece->Get<Furniture>() : nullptr;
  if (!furniture) {
    Log::Error("MovingAssistant: furniture " + std::to_string(BarCode) + " could not be made");
    return;
  }
  if (store->storeAssets) piece->Place().SetParent(store->storeAssets, true);
  // customers walk round it again where it stands now
  if (NavObstacle* obstacle = piece->Get<NavObstacle>()) obstacle->SetEnabled(true);
  store->TryMoveFurniture(*furniture, at, euler);
  furniture->BarCode = BarCode;
  furniture->Placed();
  // the piece is in the furniture file before its box leaves the boxes file: a stop between the
  // two writes can leave it both placed and boxed, never lost
  if (FurnitureContainer* box = FromBox.get()) pooler->ReturnBox(boxtype::FurnitureBox, box->Box_BarCode, box->Object());
  FromBox = nullptr;
  pooler->ReturnGlows(BarCode, Object());
}

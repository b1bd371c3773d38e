/*
 * Numbers the portions of a piece and takes the piece through a move. Carried swaps it for a ghost
 * and pulls its portions from the registry; MovingAssistant::EndAssist later spawns the piece
 * again and calls Placed, which lists the stocked ones once more. The id counter is shared by all
 * pieces and stored after each creation.
 */
#include "shelves/Furniture.h"

#include "persistence/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/storage/StoredSettings.h"
#include "shelves/MovingAssistant.h"
#include "shelves/Portion.h"
#include "shelves/Quill_ObjectPooler.h"

void Furniture::OnCreated() {
  for (Portion* portion : Portions) portion->Portion_Id = PortionIndex++;
  // a second pass, so that ids are set first: a starting portion loads the save file named after
  // its id
  for (Portion* portion : Portions) portion->Object().SetActive(true);
  StoredSettings::SetInt(SettingsKeys::PortionIndex, PortionIndex);
}

Placement* Furniture::GetStandingPos() const {
  if (StandingPos.empty()) return nullptr;
  return StandingPos[size_t(Random::Index(int(StandingPos.size())))];
}

furnitureType Furniture::GetStorageType() const {
  if (Portions.empty()) {
    Log::Warning("Furniture " + std::to_string(BarCode) + " has no portions; taken as a shelf");
    return furnitureType::Shelf;
  }
  return Portions.front()->myType;
}

void Furniture::Placed() {
  for (Portion* portion : Portions) portion->RejoinRegistry();
}

SceneObject* Furniture::Carried() {
  Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance;
  if (!pooler) return nullptr;
  // made before anything else changes: without a ghost the piece stays standing and registered
  SceneObject* ghost = pooler->SpawnGlow(BarCode, Place().Position(), Place().Euler(), nullptr);
  if (!ghost) return nullptr;
  if (NavObstacle* obstacle = Object().Get<NavObstacle>()) obstacle->SetEnabled(false);
  if (MovingAssistant* assistant = ghost->Get<MovingAssistant>()) assistant->BarCode = BarCode;
  // carried, the piece is not in the store: customers are not sent to its portions meanwhile
  for (Portion* portion : Portions) portion->LeaveRegistry();
  pooler->ReturnFurniture(BarCode, Object());
  return ghost;
}

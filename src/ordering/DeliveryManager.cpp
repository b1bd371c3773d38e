#include "ordering/DeliveryManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "shelves/Quill_ObjectPooler.h"

void DeliveryManager::OnStart() { Instance = this; }

void DeliveryManager::OnDestroyed() { ReleaseInstance(Instance, this); }

void DeliveryManager::Deliver(int barcode) {
  Quill_ObjectPooler* pooler = Quill_ObjectPooler::Instance;
  if (!pooler) {
    Log::Error("DeliveryManager: there is no object pool to take a box from");
    return;
  }
  const Vec3 at = SpawnPos ? SpawnPos->Position() : Vec3(0.f);
  if (BoxContainer* box = pooler->SpawnBox(barcode, at, Vec3(0.f), nullptr)) OnDelivery.Invoke(*box);
}

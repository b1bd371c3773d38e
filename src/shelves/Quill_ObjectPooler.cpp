/*
 * Serves store objects from pools that reuse idle clones before making new ones. A request picks
 * its pool by barcode or scene kind; spawn then takes an object through UseObj, places it and
 * activates it last. A return goes through giveBack, which parents the object to the pooler and
 * queues it as idle. OnCreated builds the catalogue pools in catalogue order, so a pool's index is
 * what links it to its barcode. Callers must return an object under the barcode or kind it was
 * spawned with, as the returns choose the pool from their arguments.
 */
#include "shelves/Quill_ObjectPooler.h"

#include <cassert>

#include "customers/CustomerAI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "shelves/MovingAssistant.h"
#include "shelves/ProductContainer.h"
#include "store/Barcode.h"
#include "store/DeliveryScriptable.h"

// ---- one pool -------------------------------------------------------------------------------------

SceneObject* Quill_ObjectPooler::obj::clone(const Template& t) {
  SceneObject* made = Engine::Current()->Clone(t, m_home);
  if (made) made->SetActive(false);
  return made;
}

// A missing limit counts as 0: limits {3, 2} for three templates make five clones, none of the
// third. A null template or a failed clone ends only that template's turn.
void Quill_ObjectPooler::obj::instantiateAll() {
  for (size_t t = 0; t < Prefabs.size(); ++t) {
    const int limit = t < EachPrefabLimit.size() ? EachPrefabLimit[t] : 0;
    for (int i = 0; i < limit; ++i) {
      if (!Prefabs[t]) break;
      SceneObject* made = clone(*Prefabs[t]);
      if (!made) break;
      number(*made);
      FreeObjs.push_back(made);
    }
  }
}

// The random flag matters only among idle clones; when one must be made, SpawnNewObj picks its
// template at random either way.
SceneObject* Quill_ObjectPooler::obj::UseObj(bool random) { return FreeObjs.empty() ? SpawnNewObj() : GetFreeObj(random); }

SceneObject* Quill_ObjectPooler::obj::GetFreeObj(bool random) {
  if (FreeObjs.empty()) return nullptr;
  // FreeObj appends at the back, so index 0 is the longest idle, and erase keeps the rest in
  // order.
  const size_t at = random ? size_t(Random::Index(int(FreeObjs.size()))) : 0;
  SceneObject* taken = FreeObjs[at];
  FreeObjs.erase(FreeObjs.begin() + long(at));
  return taken;
}

SceneObject* Quill_ObjectPooler::obj::SpawnNewObj() {
  if (Prefabs.empty()) {
    Log::Error("Object pool has no template to clone");
    return nullptr;
  }
  const Template* t = Prefabs[size_t(Random::Index(int(Prefabs.size())))];
  if (!t) {
    Log::Error("Object pool template is missing from the content");
    return nullptr;
  }
  SceneObject* made = clone(*t);
  if (made) number(*made);
  return made;
}

// People are told apart by their number: one made on demand, when every pre-made person is
// out, takes the next number and its look too.
void Quill_ObjectPooler::obj::number(SceneObject& made) {
  // Clones without a CustomerAI use up no number, so the people of a pool are numbered without
  // gaps.
  if (CustomerAI* person = made.Get<CustomerAI>()) person->SetUniqueness(m_nextNumber++);
}

void Quill_ObjectPooler::obj::FreeObj(SceneObject& GO) {
  FreeObjs.push_back(&GO);
  GO.SetActive(false);
}

// ---- the pooler -----------------------------------------------------------------------------------

void Quill_ObjectPooler::OnCreated() {
  ClaimInstance(Instance, this);
  for (obj& pool : Objects) {
    // The home is set first because instantiateAll clones under it. Pools with a single template
    // start empty and fill on demand.
    pool.m_home = &Object();
    if (pool.instantiateAtStart()) pool.instantiateAll();
  }
  const DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  auto poolOf = [&](const AssetLink& link) {
    // A pool is added even when its template is missing; leaving it out would shift later pools
    // off their barcodes. Requests to it end in SpawnNewObj's error and a null result.
    obj pool(link.AsTemplate());
    if (!pool.Prefabs.front()) Log::Warning("The content has no template '" + link.name + "' for the catalogue");
    pool.m_home = &Object();
    return pool;
  };
  for (const productData& p : catalogue.ProductsData) {
    Products.push_back(poolOf(p.Prefab));
    ProductBoxes.push_back(poolOf(p.Box));
  }
  for (const itemData& f : catalogue.FurnitureData) {
    FurnitureBoxes.push_back(poolOf(f.Box));
    Furniture.push_back(poolOf(f.Prefab));
    Glows.push_back(poolOf(f.Glow));
  }
}

void Quill_ObjectPooler::OnDestroyed() { ReleaseInstance(Instance, this); }

Quill_ObjectPooler::obj& Quill_ObjectPooler::productPool(std::vector<obj>& pools, int barcode) {
  assert(barcode >= 0 && barcode < int(pools.size()) && "product barcode outside the catalogue");
  return pools[size_t(barcode)];
}

Quill_ObjectPooler::obj& Quill_ObjectPooler::furniturePool(std::vector<obj>& pools, int barcode) {
  assert(IsFurniture(barcode) && FurnitureIndex(barcode) < int(pools.size()) && "furniture barcode outside the catalogue");
  return pools[size_t(FurnitureIndex(barcode))];
}

SceneObject* Quill_ObjectPooler::spawn(obj& pool, bool random, Vec3 Localpos, Vec3 Localrot, Placement* parent) {
  SceneObject* GO = pool.UseObj(random);
  if (!GO) return nullptr;
  // A parent being destroyed counts as none. Parenting comes before the local position and turn,
  // since those are measured from the new parent.
  const bool alive = parent && !parent->Object().IsDestroying();
  GO->Place().SetParent(alive ? parent : nullptr, true);
  GO->Place().SetLocalPosition(Localpos);
  GO->Place().SetLocalEuler(Localrot);
  GO->SetActive(true);
  return GO;
}

void Quill_ObjectPooler::giveBack(obj& pool, SceneObject& GO) {
  // Moved home first, so an idle clone no longer hangs under a former parent that may itself be
  // returned or destroyed.
  GO.Place().SetParent(&Place(), true);
  pool.FreeObj(GO);
}

SceneObject* Quill_ObjectPooler::SpawnProduct(int barcode, Vec3 Localpos, Vec3 Localrot, Placement* parent) {
  return spawn(productPool(Products, barcode), false, Localpos, Localrot, parent);
}

void Quill_ObjectPooler::ReturnProduct(int barcode, SceneObject& GO) { giveBack(productPool(Products, barcode), GO); }

BoxContainer* Quill_ObjectPooler::SpawnBox(int barcode, Vec3 Localpos, Vec3 Localrot, Placement* parent) {
  obj& pool = IsFurniture(barcode) ? furniturePool(FurnitureBoxes, barcode) : productPool(ProductBoxes, barcode);
  SceneObject* GO = spawn(pool, false, Localpos, Localrot, parent);
  if (!GO) return nullptr;
  BoxContainer* box = GO->Get<BoxContainer>();
  if (!box) {
    Log::Error("Box template for barcode " + std::to_string(barcode) + " has no box component");
    return nullptr;
  }
  box->Box_BarCode = barcode;
  // a reused box was last carried or thrown: it falls afresh from where it is handed out
  box->IsThrown = false;
  box->LandingRecorded();  // a delivery asks for its landing to be written; a box loaded where it lay does not
  box->isOPen = false;
  box->SetLoose(true);
  return box;
}

void Quill_ObjectPooler::ReturnBox(boxtype bt, int barcode, SceneObject& GO) {
  // The box type decides here, not the barcode as in SpawnBox, so the two arguments must agree.
  obj& pool = bt != boxtype::ProductBox ? furniturePool(FurnitureBoxes, barcode) : productPool(ProductBoxes, barcode);
  giveBack(pool, GO);
  const BoxContainer* box = GO.Get<BoxContainer>();
  // Raised once the box is already idle in its pool; -1 stands for an object without a box
  // component.
  BoxReturned.Invoke(box ? box->Index : -1);
}

SceneObject* Quill_ObjectPooler::SpawnFurniture(int barcode, Vec3 Localpos, Vec3 Localrot, Placement* parent) {
  return spawn(furniturePool(Furniture, barcode), false, Localpos, Localrot, parent);
}

void Quill_ObjectPooler::ReturnFurniture(int barcode, SceneObject& GO) { giveBack(furniturePool(Furniture, barcode), GO); }

SceneObject* Quill_ObjectPooler::SpawnGlow(int barcode, Vec3 Localpos, Vec3 Localrot, Placement* parent) {
  SceneObject* GO = spawn(furniturePool(Glows, barcode), false, Localpos, Localrot, parent);
  if (!GO) return nullptr;
  if (MovingAssistant* ghost = GO->Get<MovingAssistant>()) ghost->BarCode = barcode;
  return GO;
}

void Quill_ObjectPooler::ReturnGlows(int barcode, SceneObject& GO) { giveBack(furniturePool(Glows, barcode), GO); }

SceneObject* Quill_ObjectPooler::SpawnFromPool(objTypes s, Vec3 Localpos, Vec3 Localrot, Placement* parent) {
  assert(int(s) >= 0 && int(s) < int(Objects.size()) && "no scene pool of this kind");
  // Only customers are drawn at random from the idle clones; other kinds reuse the longest idle.
  return spawn(Objects[size_t(s)], s == objTypes::Customer, Localpos, Localrot, parent);
}

void Quill_ObjectPooler::ReturnObj(objTypes s, SceneObject& GO) {
  assert(int(s) >= 0 && int(s) < int(Objects.size()) && "no scene pool of this kind");
  giveBack(Objects[size_t(s)], GO);
}

int Quill_ObjectPooler::UnitsPerBox(int barcode) {
  obj& pool = productPool(ProductBoxes, barcode);
  SceneObject* box = pool.UseObj(false);
  if (!box) return 0;
  // UseObj took the front clone or made a new one, so reinserting at the front keeps the order:
  // idle boxes A, B, C are still A, B, C afterwards.
  pool.FreeObjs.insert(pool.FreeObjs.begin(), box);  // inactive all along: only looked at
  const ProductContainer* container = box->Get<ProductContainer>();
  return container ? container->Limit : 0;
}

/*
 * Turns a counter built from named child objects into a working till, and feeds it customers.
 * Dress looks up each child by its path of names, stores what it finds on a CashCounter and adds
 * that counter to the store's list, so the named children must exist before it runs. LineUp then
 * takes the first counter in that list and calls SendToLine for each customer, which takes a
 * person and products from the object pool and joins the line. A missing part is logged and leaves
 * a null field instead of stopping the setup.
 */
#include "content/CheckoutCounter.h"

#include <string>

#include "content/Looks.h"
#include "content/StoreInteractables.h"
#include "content/StoreLayers.h"
#include "customers/CashCounter.h"
#include "customers/CounterZone.h"
#include "customers/CustomerAI.h"
#include "fx/OutlineObj.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter.h"
#include "platform/ui/Widgets.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/StoreManager.h"

namespace {
// A named part of the counter, down a path of child names; logged when the world lacks it.
Placement* Part(SceneObject& counter, std::initializer_list<const char*> names) {
  // Each name is looked up under the part found by the name before it, so the order of the list is
  // the path from the counter down. The first miss logs that one name and ends the search with
  // null, which callers have to accept.
  Placement* at = &counter.Place();
  for (const char* name : names) {
    at = at ? at->Find(name) : nullptr;
    if (!at) {
      Log::Warning(std::string("The checkout counter has no part '") + name + "'");
      return nullptr;
    }
  }
  return at;
}

SceneObject* PartObject(SceneObject& counter, std::initializer_list<const char*> names) {
  Placement* p = Part(counter, names);
  return p ? &p->Object() : nullptr;
}

// Null can mean two things here: the part is missing, which Part has logged, or the part exists
// but carries no TextLabel, which leaves no message.
TextLabel* LabelOf(SceneObject& counter, std::initializer_list<const char*> names) {
  Placement* p = Part(counter, names);
  return p ? p->Object().Get<TextLabel>() : nullptr;
}
}  // namespace

namespace CheckoutCounter {

void Dress(SceneObject& counter, StoreManager& store) {
  AddOutline(counter);  // pointed out while the player stands at the till
  CashCounter& c = counter.Add<CashCounter>();
  c.Counter_Id = 0;
  c.PlayerStandPos = Part(counter, {"PlayerStandPos"});
  c.Counter_CVC = PartObject(counter, {"Counter_CVC"});
  c.Cash_CVC = PartObject(counter, {"Cash_CVC"});
  c.Card_CVC = PartObject(counter, {"Card_CVC"});
  c.BillCounterStandingPos = Part(counter, {"BillCounterStandingPos"});
  c.StandingxInc = 0.8f;  // one person's room in the line
  c.TakeBagStandingPos = Part(counter, {"TakeBagStandingPos"});
  c.CardInMachinePos1 = Part(counter, {"CardMachine", "CardInMachinePos1"});
  c.CardInMachinePos2 = Part(counter, {"CardMachine", "CardInMachinePos2"});
  c.CardDeductAmountDisplay = LabelOf(counter, {"CardMachine", "CardDeductAmountDisplay"});
  c.ScannerPos = Part(counter, {"ScannerPos"});
  c.BagPos = Part(counter, {"BagPos"});
  c.BillCounterProductPos = Part(counter, {"BillCounterProductPos"});
  if (c.BillCounterProductPos) {
    AddOutline(c.BillCounterProductPos->Object());
    // The outline has to be added before this line, because this fetches the component that
    // AddOutline has just put on the object.
    c.ProductsOutline = c.BillCounterProductPos->Object().Get<OutlineObj>();
    c.ProductsOutline->IncludeChildren = false;  // the counter covers each product it lays down
  }
  c.ProductxInc = 0.16f;  // the widest unit with a hand's breadth between
  c.ProductzInc = 0.12f;
  c.BillTotalText = LabelOf(counter, {"BillDisplay", "Screen", "BillTotalText"});
  // Rows are probed as PSD0, PSD1 and so on until a number is missing, so a gap in the numbering
  // would drop the rows after it. They are looked up with Find and not Part, so reaching the end
  // logs no warning.
  if (Placement* screen = Part(counter, {"BillDisplay", "Screen"}))
    for (int i = 0; Placement* row = screen->Find("PSD" + std::to_string(i)); ++i) {
      ProductScanDisplay shown;
      shown.Row = &row->Object();
      if (Placement* name = row->Find("Name")) shown.Name = name->Object().Get<TextLabel>();
      if (Placement* price = row->Find("Price")) shown.Price = price->Object().Get<TextLabel>();
      c.PSD.push_back(shown);
    }

  // the drawer: notes of 50, 20, 10 and 5, coins down to the cent; customers pay in notes
  c.Tray.Pieces = {5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 1};
  // Amounts are whole cents, so 500 is a note of 5. Each value here is also in Tray.Pieces, so the
  // drawer has a place for the notes it is given.
  c.Notes = {500, 1000, 2000, 5000};

  if (SceneObject* zone = PartObject(counter, {"CounterZone"})) zone->Add<CounterZone>().Counter = &c;
  // The store keeps a plain pointer, as the counter zone does, so the counter object has to
  // outlive both uses.
  store.cashCounters.push_back(&c);
}

SceneObject& MakeCash(Scene& scene) {
  // Built on the first call and kept, so later bundles share one mesh and one set of materials.
  static const ModelBuilder::Model model = [] {
    const MaterialPtr note = Looks::Textured("bank note", Looks::Paint("bank note", 128, 64, [](Painter& p) {
      p.Fill(Color::Hex(0x7fb77e));
      p.RoundRect(4, 4, 120, 56, 6, Color::Hex(0x5e9c5d));
      p.Circle({34, 32}, 18, Color::Hex(0xcfe8c4));
      p.Text("20", 64, 14, 56, 36, 30, Color::Hex(0x1f4d2a), TextAlign::Center, true);
    }), 0.2f);
    ModelBuilder b;
    // The three notes are fanned out: the last one is shifted by 0.024 and 0.012 and turned by -16
    // degrees. The small step in z keeps the faces from lying in the same plane, where they would
    // flicker.
    for (int i = 0; i < 3; ++i)
      b.Add(Looks::Card({0.12f, 0.06f}), note, {0.012f * float(i), 0.006f * float(i), -0.001f * float(i)}, {0.f, 0.f, -8.f * float(i)});
    return b.Build("Cash");
  }();
  SceneObject& cash = scene.Create("Cash");
  cash.SetTag("Cash");
  cash.SetLayer(StoreLayers::Checkout);
  MeshRenderer& shown = AddMesh(cash, model.mesh, model.materials);
  shown.castShadows = false;
  BoxCollider& zone = cash.Add<BoxCollider>();
  zone.SetSize({0.16f, 0.1f, 0.04f});
  zone.SetEnabled(false);  // the cashier can tap it once it is held out
  cash.SetActive(false);
  return cash;
}

CustomerAI* SendToLine(CashCounter& counter, const std::vector<int>& codes, paymentType pay) {
  Quill_ObjectPooler* pool = Quill_ObjectPooler::Instance;
  if (!pool) return nullptr;
  // The index is the length of the line before this customer joins: with two people waiting it is
  // 2, the third place counted from zero. It must be read before AddWaitingCustomer is called.
  const Vec3 at = counter.QueuePlace(int(counter.CustomersWaitingInLine.size()));
  const Vec3 facing = counter.BillCounterStandingPos ? counter.BillCounterStandingPos->Euler() : Vec3(0.f);
  SceneObject* person = pool->SpawnFromPool(objTypes::Customer, at, facing, nullptr);
  CustomerAI* ai = person ? person->Get<CustomerAI>() : nullptr;
  if (!ai) return nullptr;
  for (int code : codes)
    if (SceneObject* unit = pool->SpawnProduct(code, Vec3(0.f), Vec3(0.f), nullptr)) {
      unit->SetActive(false);
      unit->Place().SetParent(&person->Place(), false);
      ai->products.push_back(unit);
    }
  ai->path.clear();
  ai->destIndex = 0;
  // Both counts come from the units that were really spawned, not from the codes asked for. If two
  // codes yield one unit, both become 1 and the customer still counts as done shopping.
  ai->ProductNeed = ai->ProductsTaken = int(ai->products.size());
  ai->isCustomer = true;
  ai->PaymentType = pay;
  ai->isPaying = true;
  ai->CurrentCashCounter = &counter;
  // Joining comes last, so the counter receives a customer whose products, payment type and
  // counter are already set.
  counter.AddWaitingCustomer(*ai);
  return ai;
}

int LineUp(StoreManager& store, int count) {
  if (store.cashCounters.empty()) return 0;
  const std::vector<int> offer = store.GetAvailableProductsTypes();
  int lined = 0;
  for (int i = 0; i < count; ++i) {
    // The offer is reused in turn: three products and five customers give indices 0, 1, 2, 0, 1.
    // The test for an empty offer also avoids a remainder by zero.
    const int code = offer.empty() ? 0 : offer[size_t(i) % offer.size()];
    // Each customer asks for two units of one product, and payment alternates, starting with card.
    // Only customers who really joined are counted, so the result can be lower than count.
    if (SendToLine(*store.cashCounters.front(), {code, code}, i % 2 ? paymentType::Cash : paymentType::Card)) ++lined;
  }
  return lined;
}

}  // namespace CheckoutCounter

/*
 * Exercises the pools that hand out scene objects and take them back: products, boxes, furniture,
 * ghosts and people. A returned object goes onto its pool's free list, and later requests are
 * served from that list before anything new is made. Catalogue pools start empty and fill on
 * demand, while the pool of people is filled during the scene build and numbers them across their
 * looks. The fixture registers the templates, then sets up the pooler between BeginBuild() and
 * EndBuild(), and the tests read its free lists directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "EngineFixture.h"
#include "content/CatalogueTemplates.h"
#include "customers/CustomerAI.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/storage/Assets.h"
#include "shelves/FurnitureContainer.h"
#include "shelves/MovingAssistant.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/Barcode.h"

namespace {
// A person whose number shows whether the pool gave it one.
SceneObject& Person(Scene& s, const char* look) {
  SceneObject& o = s.Create(look);
  // The pool counts from 0, so -1 cannot be mistaken for a number it gave.
  o.Add<CustomerAI>().My_id = -1;
  return o;
}

// A pooler with people of two looks (3 and 2 made in advance) and a bag pool of one template.
class PoolTest : public EngineTest {
 protected:
  Quill_ObjectPooler* pooler = nullptr;
  Placement* shelf = nullptr;

  // The order matters. The templates must be registered before the pooler can point at them, and
  // its Objects must be filled in before EndBuild(), since the people made in advance are already
  // there when a test begins.
  void SetUp() override {
    RegisterCatalogueTemplates();
    const Template& a = Templates::Register("test/personA", [](Scene& s) -> SceneObject& { return Person(s, "A"); });
    const Template& b = Templates::Register("test/personB", [](Scene& s) -> SceneObject& { return Person(s, "B"); });
    const Template& bag = Templates::Register("test/bag", [](Scene& s) -> SceneObject& { return s.Create("Bag"); });
    engine.BeginBuild();
    pooler = &engine.Create("ObjectPooler").Add<Quill_ObjectPooler>();
    // The slots are reached through objTypes, with Customer drawing on Objects[0] and Bag on
    // Objects[1], so their order has to match that enum.
    pooler->Objects.resize(2);
    pooler->Objects[0].Prefabs = {&a, &b};
    // Runs parallel to Prefabs: three of a and two of b, which makes five people numbered 0 to 4.
    pooler->Objects[0].EachPrefabLimit = {3, 2};
    pooler->Objects[1].Prefabs = {&bag};
    shelf = &engine.Create("Shelf").Place();
    engine.EndBuild();
  }
  // Loaded assets are held outside the fixture, so they are dropped here and do not carry over
  // into the next test.
  void TearDown() override { Assets::UnloadAll(); }
  Quill_ObjectPooler::obj& People() { return pooler->Objects[0]; }
};
}  // namespace

TEST_F(PoolTest, AGivenBackUnitIsTheNextOneHandedOutAtItsNewPlace) {
  EXPECT_TRUE(pooler->Products[3].FreeObjs.empty());  // catalogue pools fill on demand
  SceneObject* unit = pooler->SpawnProduct(3, {1.f, 2.f, 3.f}, {0.f, 90.f, 0.f}, nullptr);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->Name(), "product/3");
  EXPECT_TRUE(unit->IsActive());
  EXPECT_EQ(unit->Parent(), nullptr);
  EXPECT_EQ(unit->Place().localPosition, Vec3(1.f, 2.f, 3.f));

  pooler->ReturnProduct(3, *unit);
  EXPECT_FALSE(unit->IsActive());
  EXPECT_EQ(unit->Parent(), &pooler->Object());
  // The unit must be listed exactly once, as a second entry would let two callers receive the same
  // object.
  EXPECT_EQ(pooler->Products[3].FreeObjs, std::vector<SceneObject*>{unit});

  // The position is relative to the parent, so under the shelf it means half a unit along the
  // shelf's own x axis. A reused unit must take on the new parent and place and keep nothing of
  // the old ones.
  SceneObject* again = pooler->SpawnProduct(3, {0.5f, 0.f, 0.f}, Vec3(0.f), shelf);
  EXPECT_EQ(again, unit);
  EXPECT_TRUE(again->IsActive());
  EXPECT_EQ(again->Place().Parent(), shelf);
  EXPECT_EQ(again->Place().localPosition, Vec3(0.5f, 0.f, 0.f));
  EXPECT_TRUE(pooler->Products[3].FreeObjs.empty());
}

TEST_F(PoolTest, IdleUnitsAreReusedLongestIdleFirst) {
  SceneObject* first = pooler->SpawnProduct(0, Vec3(0.f), Vec3(0.f), nullptr);
  SceneObject* second = pooler->SpawnProduct(0, Vec3(0.f), Vec3(0.f), nullptr);
  ASSERT_NE(first, second);
  // They go back in the reverse of the order they were made, so the expected order follows from
  // the time spent idle and not from age. A last-in, first-out list would hand out first before
  // second.
  pooler->ReturnProduct(0, *second);
  pooler->ReturnProduct(0, *first);
  EXPECT_EQ(pooler->SpawnProduct(0, Vec3(0.f), Vec3(0.f), nullptr), second);
  EXPECT_EQ(pooler->SpawnProduct(0, Vec3(0.f), Vec3(0.f), nullptr), first);
}

TEST_F(PoolTest, AFurnitureBoxComesFromTheFurnitureBoxPoolAndAnnouncesItsReturn) {
  std::vector<int> returned;
  // Subscribe() takes an object and one of its methods, so the test brings a component of its own,
  // which writes through a pointer into the vector in the test body.
  struct Listener : Component {
    std::vector<int>* heard = nullptr;
    void Heard(int index) { heard->push_back(index); }
  };
  Listener& listener = engine.Create("listener").Add<Listener>();
  listener.heard = &returned;
  Quill_ObjectPooler::BoxReturned.Subscribe(&listener, &Listener::Heard);

  const int fridge = FurnitureCode(furnitureType::Fridge);
  BoxContainer* box = pooler->SpawnBox(fridge, {2.f, 0.f, 0.f}, Vec3(0.f), nullptr);
  ASSERT_NE(dynamic_cast<FurnitureContainer*>(box), nullptr);
  EXPECT_EQ(box->Box_BarCode, fridge);
  EXPECT_EQ(box->GetBoxType(), boxtype::FurnitureBox);
  // The event carries the box's Index and not its barcode, so the listener must hear 7 and not the
  // fridge's code.
  box->Index = 7;
  pooler->ReturnBox(boxtype::FurnitureBox, fridge, box->Object());
  EXPECT_EQ(pooler->FurnitureBoxes[FurnitureIndex(fridge)].FreeObjs, std::vector<SceneObject*>{&box->Object()});
  // Furniture pools are indexed by FurnitureIndex and product pools by the barcode itself, so a
  // small number can name a slot in both. The box must not have landed on the product side.
  EXPECT_TRUE(pooler->ProductBoxes[1].FreeObjs.empty());
  EXPECT_EQ(returned, std::vector<int>{7});

  // The barcode alone decides the kind of box: 1 is a product, while the fridge's code above gave
  // a FurnitureContainer.
  BoxContainer* products = pooler->SpawnBox(1, Vec3(0.f), Vec3(0.f), nullptr);
  EXPECT_EQ(products->GetBoxType(), boxtype::ProductBox);
  EXPECT_EQ(products->Box_BarCode, 1);
}

TEST_F(PoolTest, AGhostKnowsThePieceItStandsFor) {
  const int freezer = FurnitureCode(furnitureType::Freezer);
  SceneObject* ghost = pooler->SpawnGlow(freezer, Vec3(0.f), Vec3(0.f), nullptr);
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->Get<MovingAssistant>()->BarCode, freezer);
  // Ghosts and real pieces of one barcode share the slot number but not the list: the ghost goes
  // back to Glows, the piece to Furniture.
  pooler->ReturnGlows(freezer, *ghost);
  EXPECT_EQ(pooler->Glows[FurnitureIndex(freezer)].FreeObjs.size(), 1u);
  SceneObject* piece = pooler->SpawnFurniture(freezer, Vec3(0.f), Vec3(0.f), nullptr);
  pooler->ReturnFurniture(freezer, *piece);
  EXPECT_EQ(pooler->Furniture[FurnitureIndex(freezer)].FreeObjs, std::vector<SceneObject*>{piece});
}

TEST_F(PoolTest, PeopleAreMadeInAdvanceAndNumberedAcrossTheirLooks) {
  ASSERT_EQ(People().FreeObjs.size(), 5u);
  // The templates are worked through one after the other while the numbers run on, so A gets 0 to
  // 2 and B gets 3 and 4.
  const char* looks[] = {"A", "A", "A", "B", "B"};
  for (int i = 0; i < 5; ++i) {
    SceneObject* person = People().FreeObjs[size_t(i)];
    EXPECT_EQ(person->Name(), looks[i]);
    EXPECT_EQ(person->Get<CustomerAI>()->My_id, i);
    EXPECT_FALSE(person->IsActive());
  }
  std::set<SceneObject*> out;
  for (int i = 0; i < 5; ++i) out.insert(pooler->SpawnFromPool(objTypes::Customer, Vec3(0.f), Vec3(0.f), nullptr));
  // A set drops repeats, so a size of five means that no person was handed out twice.
  EXPECT_EQ(out.size(), 5u);
  SceneObject* sixth = pooler->SpawnFromPool(objTypes::Customer, Vec3(0.f), Vec3(0.f), nullptr);
  EXPECT_EQ(out.count(sixth), 0u);
  // The free list is empty by now, so this person is newly made, and which look it gets is left
  // open.
  EXPECT_TRUE(sixth->Name() == "A" || sixth->Name() == "B");
  EXPECT_EQ(sixth->Get<CustomerAI>()->My_id, 5);  // made on demand: the next number, never a taken one
  SceneObject* seventh = pooler->SpawnFromPool(objTypes::Customer, Vec3(0.f), Vec3(0.f), nullptr);
  EXPECT_EQ(seventh->Get<CustomerAI>()->My_id, 6);
}

TEST_F(PoolTest, IdlePeopleAreReusedInRandomOrder) {
  std::set<int> firstPicked;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    // Seeding before every pick makes the rounds repeatable. The person is returned at the end of
    // each round, so all five are idle again for the next one.
    Random::Seed(seed);
    SceneObject* person = pooler->SpawnFromPool(objTypes::Customer, Vec3(0.f), Vec3(0.f), nullptr);
    firstPicked.insert(person->Get<CustomerAI>()->My_id);
    pooler->ReturnObj(objTypes::Customer, *person);
  }
  EXPECT_GT(firstPicked.size(), 1u);
}

// The bag pool has a single template and is given no EachPrefabLimit. Its first bag is made on
// request, and once returned the same one is handed out again.
TEST_F(PoolTest, APoolOfOneTemplateIsNotFilledInAdvance) {
  EXPECT_TRUE(pooler->Objects[1].FreeObjs.empty());
  SceneObject* bag = pooler->SpawnFromPool(objTypes::Bag, Vec3(0.f), Vec3(0.f), nullptr);
  ASSERT_NE(bag, nullptr);
  pooler->ReturnObj(objTypes::Bag, *bag);
  EXPECT_EQ(pooler->SpawnFromPool(objTypes::Bag, Vec3(0.f), Vec3(0.f), nullptr), bag);
}

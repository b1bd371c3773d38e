// The store's world as the game logic finds it, headless: named places with their tags and
// layers, street paths people can walk from end to end past the shop front, sections that close
// their bays, a doorway that is shut until the doors open.
#include <gtest/gtest.h>

#include <string>

#include "StoreFixture.h"
#include "content/StoreLayers.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Pictures.h"
#include "platform/storage/StoredSettings.h"
#include "world/EnvironmentManager.h"
#include "world/OpenDoor.h"
#include "world/ToogleSignBoard.h"

namespace {
class StoreWorldTest : public StoreTest {
 protected:
  SceneObject& Named(const std::string& name) {
    SceneObject* o = game->GetEngine().FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // the world box a box collider covers, as an axis-aligned box (the store's zones are not turned)
  static Bounds ZoneOf(const BoxCollider& zone) {
    const Vec3 c = zone.Object().Place().TransformPoint(zone.center), h = zone.size * zone.Object().Place().LossyScale() * 0.5f;
    return {c - h, c + h};
  }
};

bool Crosses(const Bounds& b, Vec3 from, Vec3 to) {  // a segment on the ground against a box's footprint
  for (int i = 0; i <= 100; ++i) {
    const Vec3 p = Math::Lerp(from, to, float(i) / 100.f);
    if (p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z) return true;
  }
  return false;
}
}  // namespace

TEST_F(StoreWorldTest, ThePlacesTheGameLooksForCarryTheirTagsAndLayers) {
  Start();
  struct Case {
    const char* name;
    const char* tag;
    bool trigger;  // its collider is a zone rather than a solid
    int layer;     // -1: any
  };
  const Case cases[] = {
      {"ShopFront", "ShopFront", true, -1},
      {"FurniturePlacableArea", "FurniturePlacableArea", true, -1},
      {"Bin", "Bin", false, -1},
      {"OpenClose", "OpenClose", false, StoreLayers::Interactable},
      {"Laptop", "Laptop", false, StoreLayers::Interactable},
      {"CashDrawer", "Untagged", false, StoreLayers::Default},  // the cash tapped is the customer's notes
      {"CounterZone", "Untagged", true, -1},
      {"Player", "Player", false, StoreLayers::Player},
  };
  for (const Case& c : cases) {
    SceneObject& o = Named(c.name);
    EXPECT_EQ(o.Tag(), c.tag) << c.name;
    const Collider* collider = o.Get<Collider>();
    ASSERT_NE(collider, nullptr) << c.name;
    EXPECT_EQ(collider->isTrigger, c.trigger) << c.name;
    if (c.layer >= 0) EXPECT_EQ(o.Layer(), c.layer) << c.name;
  }
  // the counter's places and views, and the laptop's close-up, hidden until used
  for (const char* view : {"Counter_CVC", "Cash_CVC", "Card_CVC", "LaptopCam"}) {
    SceneObject& o = Named(view);
    EXPECT_NE(o.Get<FixedView>(), nullptr) << view;
    EXPECT_FALSE(o.ActiveSelf()) << view;
  }
  for (const char* place : {"PlayerStandPos", "BillCounterStandingPos", "TakeBagStandingPos", "ScannerPos", "BagPos",
                            "BillCounterProductPos", "CardInMachinePos1", "CardInMachinePos2", "DeliveryPoint"})
    Named(place);
  for (int i = 0; i < 8; ++i) EXPECT_NE(Named("PSD" + std::to_string(i)).Place().Find("Price"), nullptr) << "bill row " << i;
  EXPECT_EQ(Store().shopSections.size(), Catalogue().ExpansionData.size()) << "a closed section per expansion";
  EXPECT_EQ(Store().TSB->shownPicture, Store().TSB->Close);
  EXPECT_TRUE(Pictures::Has(Store().TSB->Open));
  EXPECT_TRUE(Pictures::Has(Store().TSB->Close));
}

TEST_F(StoreWorldTest, EveryStreetPathIsWalkableEndToEndAndPassesTheShopFront) {
  streetPeople = false;  // the paths themselves, walked by the test's own walker
  Start();
  const auto& paths = EnvironmentManager::Instance->WanderingPaths;
  ASSERT_GE(paths.size(), 2u);
  const Bounds front = ZoneOf(*Named("ShopFront").Get<BoxCollider>());
  NavigationWorld& nav = NavigationWorld::Of(game->GetEngine());
  ASSERT_TRUE(nav.HasNavMesh());
  for (size_t p = 0; p < paths.size(); ++p) {
    const auto& points = paths[p].WayPoints;
    ASSERT_GE(points.size(), 2u);
    bool passes = false;
    for (size_t i = 0; i + 1 < points.size(); ++i) passes |= Crosses(front, points[i]->Position(), points[i + 1]->Position());
    EXPECT_TRUE(passes) << "path " << p << " passes the shop front zone";

    // a walker from the first waypoint reaches the last one, through every one between
    SceneObject& walker = game->GetEngine().Create("Walker" + std::to_string(p));
    walker.Place().SetPosition(points.front()->Position());
    NavAgent& agent = walker.Add<NavAgent>();
    agent.speed = 4.f;
    for (size_t i = 1; i < points.size(); ++i) {
      ASSERT_TRUE(agent.SetDestination(points[i]->Position())) << "path " << p << " waypoint " << i;
      int frames = 0;
      while (agent.HasPath() && frames < 60 * 30) game->Advance(1), ++frames;
      EXPECT_FALSE(agent.HasPath()) << "path " << p << ": waypoint " << i << " not reached";
      EXPECT_LT(Math::Distance(walker.Place().Position(), points[i]->Position()), 0.5f) << "path " << p << " waypoint " << i;
    }
    walker.Destroy();
  }
}

TEST_F(StoreWorldTest, ClosedSectionsBlockTheirBaysUntilTheyOpenInOrder) {
  Start();
  const Vec3 eye{0.f, 1.5f, 1.5f};  // the open floor, behind the starting shelf
  auto blocked = [&](SceneObject* section) {
    // at the middle of the bay's open side, facing the store
    const Bounds bay = ZoneOf(*section->Get<BoxCollider>());
    const Vec3 to{bay.Center().x, eye.y, bay.min.z + 0.05f};
    const auto hit = Physics::Raycast(eye, glm::normalize(to - eye), 40.f);
    return hit && hit->object == section;
  };
  // customers walk into a bay once it is open: the way from the shop's floor reaches its middle
  auto walkable = [&](SceneObject* section) {
    const Bounds bay = ZoneOf(*section->Get<BoxCollider>());
    const Vec3 to{bay.Center().x, 0.f, bay.Center().z};
    const std::vector<Vec3> way = NavigationWorld::Of(game->GetEngine()).FindPath({to.x, 0.f, 3.f}, to);
    return !way.empty() && glm::length(Vec2(way.back().x - to.x, way.back().z - to.z)) < 0.3f;
  };
  for (SceneObject* section : Store().shopSections) {
    EXPECT_TRUE(blocked(section)) << section->Name();
    EXPECT_FALSE(walkable(section)) << section->Name();
  }
  Store().shopSections[0]->SetActive(false);  // as buying the first expansion does
  game->Advance(2);
  EXPECT_FALSE(blocked(Store().shopSections[0]));
  EXPECT_TRUE(walkable(Store().shopSections[0]));
  EXPECT_TRUE(blocked(Store().shopSections[1]));
  EXPECT_FALSE(walkable(Store().shopSections[1]));

  game.reset();  // a later run opens the bought sections as the store starts
  Preset([] { StoredSettings::SetInt("OpenedSections", 2); });
  Start();
  game->Advance(2);
  EXPECT_TRUE(walkable(Store().shopSections[0]));
  EXPECT_TRUE(walkable(Store().shopSections[1]));
  EXPECT_FALSE(walkable(Store().shopSections[2]));
}

TEST_F(StoreWorldTest, TheDoorwayIsShutUntilTheDoorsOpenForSomebodyWalkingUp) {
  Start();
  OpenDoor& doors = *Store().Door;
  const Vec3 outside = doors.Place().Position() + Vec3(0.f, 1.2f, -3.f);
  auto shut = [&] {
    const auto hit = Physics::Raycast(outside, Math::Forward, 5.f);
    return hit && hit->object->Name() == "DoorBlocker";
  };
  game->Advance(2);
  EXPECT_TRUE(shut());

  // a customer walks up to the door: a kinematic body moved into the doors' zone
  SceneObject& customer = game->GetEngine().Create("Customer");
  customer.SetTag("Customer");
  customer.Place().SetPosition(outside + Vec3(0.f, -1.2f, 0.f));
  customer.Add<BoxCollider>().SetSize({0.5f, 1.8f, 0.5f});
  customer.Add<RigidBody>().SetIsKinematic(true);
  game->Advance(3);
  customer.Place().SetPosition(doors.Place().Position() + Vec3(0.f, 0.9f, -0.9f));
  game->AdvanceSeconds(1.2f);
  EXPECT_FALSE(shut()) << "the doors opened and the blocker is off";
  EXPECT_GT(Math::Angle(doors.DoorLeft->Place().localRotation, Math::Identity), 100.f);

  customer.Place().SetPosition(outside + Vec3(0.f, -1.2f, -2.f));  // and walks away again
  game->AdvanceSeconds(1.2f);
  EXPECT_TRUE(shut());
  EXPECT_LT(Math::Angle(doors.DoorLeft->Place().localRotation, Math::Identity), 1.f);
}

/*
 * Casts rays into small scenes and checks which collider is met first, how far away, and with what
 * normal. The fixture lines four objects up along +z, and the tests vary mask, range, direction
 * and trigger handling, or switch objects off, to see the next one behind come through. Table rows
 * go through both Physics::Raycast and a RayBatch, and the two must agree exactly. A camera test
 * turns screen points into such rays, and a last test uses its own scene of a capsule and a
 * two-box crate.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CameraView.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace {
constexpr int kShelfLayer = 8, kProductLayer = 9, kIgnoredLayer = 2;
}

// Along +z from the origin: a trigger zone at 1 m, a product at 2 m, a shelf at 4 m and a
// wall (mesh) at 6 m, each on its own layer.
class RaycastTest : public PhysicsTest {
 protected:
  // Near faces are what the rays meet, so centres sit further back: the sphere at 2.1 with radius
  // 0.1 is met at 2.0, the shelf at 4.5 with depth 1 at 4.0, and the zone at 1 with depth 0.2 at
  // 0.9. The zone and the wall are given no layer and stay on the default one.
  void SetUp() override {
    Zone("zone", {0, 0, 1}, {1, 1, 0.2f});
    SceneObject& product = engine.Create("product");
    product.Place().SetLocalPosition({0, 0, 2.1f});
    product.Add<SphereCollider>().SetRadius(0.1f);
    product.SetLayer(kProductLayer);
    SceneObject& shelf = engine.Create("shelf");
    shelf.Place().SetLocalPosition({0, 0, 4.5f});
    shelf.Add<BoxCollider>().SetSize({2, 2, 1});
    shelf.SetLayer(kShelfLayer);
    SceneObject& wall = engine.Create("wall");
    wall.Place().SetLocalPosition({0, 0, 6});
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
    // Two triangles share the diagonal from vertex 0 to vertex 2 and fill a 10 x 10 m square. The
    // mesh has no thickness, so the wall is met at exactly z = 6.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    wall.Add<MeshCollider>().SetMesh(mesh);
    Frames(1);
  }
  // A miss becomes the word "nothing", so a table row can expect a miss in the same field as a
  // hit.
  static std::string NameOf(const std::optional<RayHit>& hit) { return hit ? hit->object->Name() : "nothing"; }
};

TEST_F(RaycastTest, TheNearestObjectInTheMaskIsHitAndOthersAreIgnored) {
  struct Case {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float range;
    LayerMask mask;
    TriggerQuery triggers;
    std::string expected;
    float distance;
  };
  // Clears the product bit and keeps the others, so the ray passes the sphere at 2 m and reaches
  // the shelf at 4 m.
  const LayerMask exceptProducts = kAllLayers & ~LayerBit(kProductLayer);
  // Distances are in metres even when the direction is not of unit length: {0, 0, 3} still gives 4
  // for the shelf, not 4/3. A ray that starts inside the shelf does not report it and goes on to
  // the wall, 6 - 4.5 = 1.5 m away. Zero direction and zero or negative range are plain misses,
  // even with triggers asked for.
  const Case cases[] = {
      {"everything", {0, 0, 0}, {0, 0, 1}, 10, kAllLayers, TriggerQuery::Ignore, "product", 2.f},
      {"triggers asked for", {0, 0, 0}, {0, 0, 1}, 10, kAllLayers, TriggerQuery::Collide, "zone", 0.9f},
      {"products masked out", {0, 0, 0}, {0, 0, 1}, 10, exceptProducts, TriggerQuery::Ignore, "shelf", 4.f},
      {"only the default layer", {0, 0, 0}, {0, 0, 1}, 10, LayerBit(0), TriggerQuery::Ignore, "wall", 6.f},
      {"unnormalised direction", {0, 0, 0}, {0, 0, 3}, 10, LayerBit(kShelfLayer), TriggerQuery::Ignore, "shelf", 4.f},
      {"range short of the product", {0, 0, 0}, {0, 0, 1}, 1.95f, kAllLayers, TriggerQuery::Ignore, "nothing", 0.f},
      {"a layer nobody is on", {0, 0, 0}, {0, 0, 1}, 10, LayerBit(kIgnoredLayer), TriggerQuery::Ignore, "nothing", 0.f},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 10, kAllLayers, TriggerQuery::Collide, "nothing", 0.f},
      {"zero range", {0, 0, 0}, {0, 0, 1}, 0, kAllLayers, TriggerQuery::Collide, "nothing", 0.f},
      {"negative range", {0, 0, 0}, {0, 0, 1}, -5, kAllLayers, TriggerQuery::Collide, "nothing", 0.f},
      {"from inside the shelf", {0, 0, 4.5f}, {0, 0, 1}, 10, kAllLayers, TriggerQuery::Ignore, "wall", 1.5f},
      {"backwards", {0, 0, 0}, {0, 0, -1}, 10, kAllLayers, TriggerQuery::Collide, "nothing", 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics::Raycast(c.origin, c.direction, c.range, c.mask, c.triggers);
    EXPECT_EQ(NameOf(hit), c.expected);
    // the same ray cast among what a box round it holds meets the same
    const Vec3 end = c.origin + c.direction * std::max(c.range, 0.f);
    // A ray along z spans a box with no width in x and y, so 0.01 m is added on each side to give
    // it volume. A negative range was clamped to 0 above, which keeps the box around the origin
    // point.
    const Physics::RayBatch batch(glm::min(c.origin, end) - Vec3(0.01f), glm::max(c.origin, end) + Vec3(0.01f), c.mask,
                                  c.triggers);
    const auto batched = batch.Raycast(c.origin, c.direction, c.range);
    EXPECT_EQ(NameOf(batched), c.expected) << "in a batch";
    // Rows that expect a miss are finished here; their distance of 0 is never compared.
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // Adding the distance to z is enough because the rows that hit something all look straight
    // along +z.
    EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f) << "facing the ray";
    EXPECT_EQ(hit->collider, hit->object->Get<Collider>());
    // Guards the dereferences below, since an empty optional must not be read.
    ASSERT_TRUE(batched);
    // Compared without tolerance: a batch is another way to reach the same answer, not an
    // approximation of it.
    EXPECT_EQ(batched->distance, hit->distance);
    EXPECT_EQ(batched->normal, hit->normal);
    EXPECT_EQ(batched->collider, hit->collider);
  }
  EXPECT_TRUE(Physics::RayBatch({-1, -1, 6.5f}, {1, 1, 9}).Empty()) << "nothing stands beyond the wall";
}

TEST_F(RaycastTest, ARayFromTheCameraThroughTheScreenGoesWhereThePixelLooks) {
  CameraView camera;
  camera.position = {0, 0, -1};
  camera.verticalFov = 90.f;
  camera.aspect = 2.f;
  const Vec2 screen{800, 400};
  // Half of 800 x 400 is the middle of the screen, so the ray must run along the camera's forward
  // axis. The shelf mask below lets it pass the product standing in the way.
  const Ray centre = camera.ScreenPointToRay({400, 200}, screen);
  EXPECT_NEAR(centre.direction.z, 1.f, 1e-6f);
  EXPECT_EQ(NameOf(Physics::Raycast(centre, 10.f, LayerBit(kShelfLayer))), "shelf");
  // top-right corner: 45 degrees up (fov 90), and twice as far right for the aspect
  const Ray corner = camera.ScreenPointToRay({800, 0}, screen);
  // Dividing by z takes the ray's length out of the check. Half of 90 degrees has a tangent of 1,
  // so up over forward is 1, and an aspect of 2 makes right over forward 2. Screen y = 0 is the
  // top edge in this call.
  EXPECT_NEAR(corner.direction.y / corner.direction.z, 1.f, 1e-5f);
  EXPECT_NEAR(corner.direction.x / corner.direction.z, 2.f, 1e-5f);
  // the camera turned right by 90 degrees looks along +x
  camera.rotation = Math::FromEuler({0, 90, 0});
  EXPECT_NEAR(camera.ScreenPointToRay({400, 200}, screen).direction.x, 1.f, 1e-5f);
}

TEST_F(RaycastTest, ASwitchedOffColliderIsNotHit) {
  // No frame runs between a switch and the ray after it, so both kinds of switching off, the
  // collider's own and that of its whole object, must count for queries at once.
  engine.FindObject("product")->Get<Collider>()->SetEnabled(false);
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10)), "shelf");
  engine.FindObject("shelf")->SetActive(false);
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10)), "wall");
}

TEST_F(PhysicsTest, RaysMeetCapsulesOnTheirSidesAndCapsAndNameTheColliderOfACompoundBody) {
  SceneObject& person = Walker("person", {0, 0, 0});  // capsule from y 0 to 1.8, radius 0.3
  SceneObject& crate = engine.Create("crate");
  crate.Place().SetLocalPosition({5, 0, 0});
  auto& bottom = crate.Add<BoxCollider>();
  bottom.SetSize({1, 0.5f, 1});
  auto& lid = crate.Add<BoxCollider>();
  lid.SetSize({1, 0.1f, 1});
  // The lid fills y 0.45 to 0.55 and the bottom box -0.25 to 0.25, so the gap between them keeps a
  // level ray at y = 0 clear of the lid.
  lid.SetCenter({0, 0.5f, 0});
  auto& body = crate.Add<RigidBody>();
  body.SetIsKinematic(true);
  Frames(1);
  struct Case {
    const char* name;
    Vec3 origin, direction;
    // Compared by pointer, because both crate boxes belong to one object and a name could not tell
    // them apart.
    const Collider* collider;
    float distance;
    Vec3 normal;
  };
  const Collider* capsule = person.Get<Collider>();
  // Worked distances: the side is 2 - 0.3 = 1.7, the top cap 3 - 1.8 = 1.2, the lid 2 - 0.55 =
  // 1.45, and the crate's side 4.5 - 3 = 1.5. The slanted direction has length sqrt(2), and the
  // expected distance is again in metres.
  const Case cases[] = {
      {"side", {-2, 0.9f, 0}, {1, 0, 0}, capsule, 1.7f, {-1, 0, 0}},
      {"top cap", {0, 3, 0}, {0, -1, 0}, capsule, 1.2f, {0, 1, 0}},
      {"bottom cap, slanted", {0, -1, -1}, {0, 1, 1}, capsule, std::sqrt(2.f), {0, -1, 0}},  // meets it at the origin
      {"crate's lid from above", {5, 2, 0}, {0, -1, 0}, &lid, 1.45f, {0, 1, 0}},
      {"crate's bottom from the side", {3, 0, 0}, {1, 0, 0}, &bottom, 1.5f, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics::Raycast(c.origin, c.direction, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, c.collider);
    EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
    // For unit vectors a dot product of 1 means the same direction, which covers all three
    // components in one check.
    EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.f, 1e-3f);
  }
}

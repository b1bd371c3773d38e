/*
 * Builds two scenes entirely from code: a small room with simple solids and a walking player, and
 * a shop hall filled with products to load the renderer. Register only hands the two builder
 * functions to the engine under their scene indices. Each builder first resets the shared render
 * settings, then places lights, geometry and finally the camera.
 */
#include "content/DevScenes.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Procedural.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "content/Looks.h"
#include "content/PlayerRig.h"
#include "content/SceneKit.h"
#include "player/ThirdPersonController.h"

namespace {
using namespace SceneKit;
using Looks::Lit;

// A 12 m square room, 3 m high, open to the sky so the sun reaches in.
void BuildTestRoom(Scene& scene) {
  Kit k(scene);
  // The render settings are shared by all scenes, so without the reset, values from an earlier
  // scene, such as the fog of the render bench, would carry over into this room.
  RenderSettings::Reset();
  RenderSettings& rs = RenderSettings::Current();
  rs.ambientSky = Color::Hex(0x7d93b3);
  rs.ambientGround = Color::Hex(0x4a4238);
  rs.ambientIntensity = 0.65f;

  Sun(k, nullptr, {.euler = {50.f, 35.f, 0.f}, .intensity = 0.95f});
  auto floorMat = Lit("Floor", Color::White(), 0.1f);
  floorMat->SetMainTexture(Texture::Checker(256, 8, Color::Hex(0xd8d2c4), Color::Hex(0xb9b1a0), "floor tiles"));
  floorMat->SetTextureScale("_MainTex", Vec2(3.f));
  SceneObject& floor = Block(k, nullptr, "Floor",
                             {.centre = {0.f, 0.f, 0.f},
                              .size = {12.f, 0.2f, 12.f},
                              .material = floorMat,
                              .mesh = Meshes::Plane({12.f, 12.f}),
                              .role = NavMeshRole::None});
  // The visible floor is a flat plane at height 0, but its collider is 0.2 thick. Moving the
  // collider down by half of that puts its top at -0.1 + 0.1 = 0, level with the plane, so things
  // rest on the floor and not above it.
  floor.Get<BoxCollider>()->SetCenter({0.f, -0.1f, 0.f});
  floor.Get<MeshRenderer>()->castShadows = false;  // nothing lies below it

  auto wallMat = Lit("Wall", Color::Hex(0xe9e4da), 0.05f);
  const float h = 3.f, t = 0.2f, half = 6.f;
  // The north and south walls are longer by one wall thickness at each end, 12.4 in all, so they
  // close the corners that the 12 m east and west walls leave open.
  const Vec3 northSouth{12.f + 2 * t, h, t}, eastWest{t, h, 12.f};
  // A wall's centre lies half a thickness outside the room: 6 + 0.1 = 6.1, which puts the inner
  // face exactly at the floor's edge at 6. The other three walls follow the same sum.
  Block(k, nullptr, "Wall North",
        {.centre = {0.f, h / 2, half + t / 2}, .size = northSouth, .material = wallMat, .role = NavMeshRole::None});
  Block(k, nullptr, "Wall South",
        {.centre = {0.f, h / 2, -half - t / 2}, .size = northSouth, .material = wallMat, .role = NavMeshRole::None});
  Block(k, nullptr, "Wall East",
        {.centre = {half + t / 2, h / 2, 0.f}, .size = eastWest, .material = wallMat, .role = NavMeshRole::None});
  Block(k, nullptr, "Wall West",
        {.centre = {-half - t / 2, h / 2, 0.f}, .size = eastWest, .material = wallMat, .role = NavMeshRole::None});

  Block(k, nullptr, "Red Box",
        {.centre = {-2.f, 0.5f, 2.f},
         .size = Vec3(1.f),
         .material = Lit("Red", Color::Hex(0xd8433b), 0.4f),
         .euler = {0.f, 20.f, 0.f},
         .role = NavMeshRole::None});
  // The rounded mesh is made with the same measures as the block, so a change to one has to be
  // made to the other. The centre at 0.4 is half the height, which stands the box on the floor.
  Block(k, nullptr, "Blue Box",
        {.centre = {1.5f, 0.4f, 3.f},
         .size = {1.2f, 0.8f, 0.8f},
         .material = Lit("Blue", Color::Hex(0x3a7bd5), 0.5f),
         .mesh = Meshes::RoundedBox({1.2f, 0.8f, 0.8f}, 0.12f),
         .euler = {0.f, -15.f, 0.f},
         .role = NavMeshRole::None});
  // The round solids are placed with Visual and get their colliders by hand, so the radius and
  // height below repeat those of the mesh and must change with them.
  auto& cylinder = Visual(k, nullptr, "Green Cylinder",
                          {.mesh = Meshes::Cylinder(0.4f, 1.4f, 24),
                           .material = Lit("Green", Color::Hex(0x4caf50), 0.3f),
                           .at = {2.5f, 0.7f, 0.5f}})
                       .Add<CapsuleCollider>();
  // A capsule stands in for the cylinder: it matches the radius and height, but its rounded ends
  // leave the top and bottom rims without collision.
  cylinder.SetRadius(0.4f);
  cylinder.SetHeight(1.4f);
  Visual(
      k, nullptr, "Yellow Sphere",
      {.mesh = Meshes::Sphere(0.45f, 24, 16), .material = Lit("Yellow", Color::Hex(0xf2c230), 0.7f), .at = {-0.5f, 0.45f, 4.f}})
      .Add<SphereCollider>()
      .SetRadius(0.45f);
  // Here mesh and collider have the same shape, and the centre at 0.8 is half of the 1.6 height,
  // so the capsule just touches the floor.
  auto& capsule = Visual(k, nullptr, "Purple Capsule",
                         {.mesh = Meshes::Capsule(0.3f, 1.6f, 20, 6),
                          .material = Lit("Purple", Color::Hex(0x8e5bc8), 0.4f),
                          .at = {-3.5f, 0.8f, -1.f}})
                      .Add<CapsuleCollider>();
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.6f);
  Block(k, nullptr, "Tall Crate",
        {.centre = {4.f, 1.f, 4.f},
         .size = {0.8f, 2.f, 0.8f},
         .material = Lit("Orange", Color::Hex(0xe8883a), 0.2f),
         .role = NavMeshRole::None});
  // The top of the step lies at 0.1 + 0.2 / 2 = 0.2 above the floor.
  Block(k, nullptr, "Step",
        {.centre = {-3.5f, 0.1f, 3.5f},
         .size = {1.5f, 0.2f, 1.f},
         .material = Lit("Grey", Color::Hex(0x9a9a9a), 0.1f),
         .role = NavMeshRole::None});

  SceneObject& player = PlayerRig::Build(scene, {0.f, 0.f, -4.5f}, 0.f);
  Camera& camera = MainCamera(k, {0.f, 1.6f, -4.5f}, {0.f, 0.f, 0.f});
  // The player has to be built first, as the camera follows a target that belongs to its
  // controller. The lookup is used without a test, so the rig must contain a
  // ThirdPersonController.
  camera.followTarget = player.Get<ThirdPersonController>()->CameraTarget;
}
// Product-sized models of a few kinds, each two materials (the body and its label or cap),
// with a plain box for further away (about ten pixels wide there).
struct BenchProduct {
  ModelBuilder::Model model, far;
};

std::vector<BenchProduct> BenchProducts() {
  // These two materials are shared between kinds: the cereal and the pack use the label, the can,
  // bottle and jar use the metal.
  auto label = Lit("Label", Color::Hex(0xf4efe4), 0.1f);
  auto metal = Lit("Metal", Color::Hex(0xb8bcc2), 0.8f);
  std::vector<BenchProduct> kinds;
  auto kind = [&](const char* name, MaterialPtr body, MeshPtr shape, Vec3 at, MeshPtr detail, MaterialPtr detailMat,
                  Vec3 detailAt, MeshPtr farShape) {
    // The near model joins the body and its detail, while the far one has a single shape in the
    // body's material, placed at the same height. That keeps the colour steady when a product
    // changes from one to the other.
    kinds.push_back({ModelBuilder().Add(shape, body, at).Add(detail, detailMat, detailAt).Build(name),
                     ModelBuilder().Add(farShape, body, at).Build(std::string(name) + " far")});
  };
  // The label is 0.072 deep on a body of 0.07, so it stands out by 1 mm at front and back. With
  // equal depths the two faces would coincide and flicker.
  kind("cereal", Lit("Cereal", Color::Hex(0xd9822b)), Meshes::Box({0.2f, 0.28f, 0.07f}), {0.f, 0.14f, 0.f},
       Meshes::Box({0.16f, 0.1f, 0.072f}), label, {0.f, 0.17f, 0.f}, Meshes::Box({0.2f, 0.28f, 0.07f}));
  // The lid is centred at 0.125 and 0.01 thick, so it spans 0.12 to 0.13 and sits right on top of
  // the 0.12 body. The far box is 0.13 tall to include it.
  kind("can", Lit("Soup", Color::Hex(0xc0392b)), Meshes::Cylinder(0.04f, 0.12f, 8), {0.f, 0.06f, 0.f},
       Meshes::Cylinder(0.041f, 0.01f, 8), metal, {0.f, 0.125f, 0.f}, Meshes::Box({0.075f, 0.13f, 0.075f}));
  kind("bottle", Lit("Juice", Color::Hex(0x27ae60), 0.5f), Meshes::Cylinder(0.04f, 0.2f, 8), {0.f, 0.1f, 0.f},
       Meshes::Cylinder(0.015f, 0.05f, 6), metal, {0.f, 0.225f, 0.f}, Meshes::Box({0.075f, 0.22f, 0.075f}));
  kind("jar", Lit("Jam", Color::Hex(0x8e44ad), 0.6f), Meshes::RoundedBox({0.09f, 0.11f, 0.09f}, 0.015f, 1), {0.f, 0.055f, 0.f},
       Meshes::Cylinder(0.035f, 0.015f, 8), metal, {0.f, 0.115f, 0.f}, Meshes::Box({0.09f, 0.12f, 0.09f}));
  // The label is a band slightly taller than the pack, 0.061 against 0.06, so it shows by half a
  // millimetre above and below.
  kind("pack", Lit("Butter", Color::Hex(0xf1c40f)), Meshes::Box({0.14f, 0.06f, 0.1f}), {0.f, 0.03f, 0.f},
       Meshes::Box({0.1f, 0.061f, 0.06f}), label, {0.f, 0.03f, 0.f}, Meshes::Box({0.14f, 0.06f, 0.1f}));
  return kinds;
}

// A 30 m by 20 m hall: 20 shelf units in two rows of aisles, each with four boards of 25
// products (2,000 in all, instanced by kind), plus pillars, counters and fridges: 30 lit
// objects with materials of their own.
void BuildRenderBench(Scene& scene) {
  Kit k(scene);
  RenderSettings::Reset();
  RenderSettings& rs = RenderSettings::Current();
  rs.ambientIntensity = 0.7f;
  rs.fog = true;
  rs.fogStart = 20.f;
  rs.fogEnd = 60.f;
  Sun(k, nullptr, {.euler = {50.f, 20.f, 0.f}, .intensity = 0.9f});
  auto floorMat = Lit("Floor", Color::White(), 0.15f);
  floorMat->SetMainTexture(Texture::Checker(256, 8, Color::Hex(0xd7d9dc), Color::Hex(0xbfc3c8), "hall tiles"));
  floorMat->SetTextureScale("_MainTex", Vec2(8.f, 6.f));
  Visual(k, nullptr, "Floor",
         {.mesh = Meshes::Plane({30.f, 20.f}), .material = floorMat, .at = {0.f, 0.f, 0.f}, .shadows = false});

  // Made once, outside the loops, so that all products of a kind point to the same meshes and
  // materials. Building them per product would give each its own and defeat the instancing.
  const std::vector<BenchProduct> kinds = BenchProducts();
  const MeshPtr board = Meshes::Box({1.8f, 0.03f, 0.45f});
  int lit = 0, products = 0;
  for (int row = 0; row < 2; ++row)
    for (int unit = 0; unit < 10; ++unit) {
      // each shelf its own tint, so none of them batch together
      auto wood = Lit("Shelf", Color::Hex(0x7f8c8d + 0x030201 * unit + 0x101010 * row), 0.2f);
      ModelBuilder shelf;
      // The boards are centred at heights 0.15, 0.6, 1.05 and 1.5. The product heights further
      // down use the same step of 0.45 and must change with it.
      for (int level = 0; level < 4; ++level) shelf.Add(board, wood, {0.f, 0.15f + 0.45f * float(level), 0.f});
      shelf.Add(Meshes::Box({0.04f, 1.8f, 0.45f}), wood, {-0.9f, 0.9f, 0.f})
          .Add(Meshes::Box({0.04f, 1.8f, 0.45f}), wood, {0.9f, 0.9f, 0.f});
      shelf.Add(Meshes::Box({1.8f, 1.8f, 0.02f}), wood, {0.f, 0.9f, 0.22f});
      const Vec3 at{-9.f + 2.f * float(unit), 0.f, row == 0 ? -3.f : 3.f};
      SceneObject& unitObject = scene.Create("Shelf");
      unitObject.Place().SetLocalPosition(at);
      // The back panel is at positive z, so the unturned first row opens towards the camera. The
      // second row is turned by 180 degrees and opens the other way, which sets the rows back to
      // back across the middle of the hall.
      unitObject.Place().SetLocalEuler({0.f, row == 0 ? 0.f : 180.f, 0.f});
      shelf.AddTo(unitObject, "shelf");
      ++lit;
      for (int level = 0; level < 4; ++level)
        for (int slot = 0; slot < 25; ++slot) {
          // The integer division slot / 5 puts five equal products side by side, so a board of 25
          // shows all five kinds. Unit 3, level 2, slot 12 gives 3 + 2 + 2 = 7, and 7 % 5 = 2
          // picks the bottle.
          const BenchProduct& kind = kinds[size_t((unit + level + slot / 5) % int(kinds.size()))];
          SceneObject& product = scene.Create("Product", &unitObject);
          // The 25 slots run from -0.84 to -0.84 + 24 * 0.07 = 0.84, inside the side panels at
          // 0.9. The base height 0.165 is the first board's centre plus half its thickness, 0.15 +
          // 0.015, so products stand on the board.
          product.Place().SetLocalPosition({-0.84f + 0.07f * float(slot), 0.165f + 0.45f * float(level), -0.05f});
          MeshRenderer& r = AddMesh(product, kind.model.mesh, kind.model.materials);
          r.lodMesh = kind.far.mesh;
          r.lodMaterials = kind.far.materials;
          r.lodDistance = 6.f;
          ++products;
        }
    }
  // The pillars stand at x from -10 to 10 in steps of 4, along the middle between the two shelf
  // rows. Each has a slightly different colour and its own material, so they count as six separate
  // lit objects.
  for (int i = 0; i < 6; ++i) {
    Visual(k, nullptr, "Pillar",
           {.mesh = Meshes::Cylinder(0.25f, 4.f, 16),
            .material = Lit("Pillar", Color::Hex(0xe0dcd0 - 0x010101 * i)),
            .at = {-10.f + 4.f * float(i), 2.f, 0.f}});
    ++lit;
  }
  // Each turn adds one counter and one fridge, mirrored about x = 0: counters at -4 and 4, fridges
  // at -6 and 6. With 20 shelves and 6 pillars these four bring the total to 30.
  for (int i = 0; i < 2; ++i) {
    Visual(k, nullptr, "Counter",
           {.mesh = Meshes::RoundedBox({2.2f, 1.f, 0.8f}, 0.06f, 2),
            .material = Lit("Counter", Color::Hex(0x34495e + 0x0a0a0a * i), 0.4f),
            .at = {-4.f + 8.f * float(i), 0.5f, -8.f}});
    Visual(k, nullptr, "Fridge",
           {.mesh = Meshes::RoundedBox({1.2f, 2.f, 0.7f}, 0.05f, 2),
            .material = Lit("Fridge", Color::Hex(0xecf0f1 - 0x050505 * i), 0.6f),
            .at = {-6.f + 12.f * float(i), 1.f, 8.f}});
    lit += 2;
  }
  (void)lit;       // 30
  (void)products;  // 2,000
  // Looking straight down the hall, the camera is about 4.5 m from the front row's products at z =
  // -3.05. That is under the lodDistance of 6, while the second row lies beyond it, so both the
  // detailed and the plain models are drawn.
  MainCamera(k, {0.f, 1.7f, -7.5f}, {10.f, 0.f, 0.f});  // the nearest products within their detail distance
}
}  // namespace

void DevScenes::Register() {
  Engine::RegisterScene(TestRoom, "TestRoom", BuildTestRoom);
  Engine::RegisterScene(RenderBench, "RenderBench", BuildRenderBench);
}

// The street in front of the store (StoreAreas::BuildStreet).
#include <string>
#include <vector>

#include "content/Looks.h"
#include "content/StoreAreas.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "world/EnvironmentManager.h"

namespace StoreAreas {
using namespace SceneKit;
using Looks::Lit;

void BuildStreet(StoreKit& k, SceneObject& root, EnvironmentManager& clock) {
  const float w = 2.f * kWorldHalfX;
  // the near pavement runs from the shop front to the kerb; the road; the far pavement; grass
  Block(k, &root, "Pavement",
        {.centre = {0.f, -0.1f, (kFront - kWallT - 4.f) * 0.5f + (kFront - kWallT) * 0.5f},
         .size = {w, 0.2f, 4.f + 0.f},
         .material = k.pavement,
         .role = NavMeshRole::Walkable,
         .shadows = false});
  // people cross the road too, at the zebra crossing
  Block(k, &root, "Road",
        {.centre = {0.f, -0.15f, kStreetZ},
         .size = {w, 0.2f, 7.f},
         .material = k.road,
         .role = NavMeshRole::Walkable,
         .shadows = false});
  const MaterialPtr zebra = Lit("zebra crossing", Color::Hex(0xf2f2f2), 0.1f);
  for (int i = 0; i < 6; ++i)
    Visual(k, &root, "Zebra",
           {.mesh = Meshes::Box({3.f, 0.01f, 0.5f}),
            .material = zebra,
            .at = {kCrossingX, -0.045f, kStreetZ - 2.75f + 1.1f * float(i)},
            .shadows = false});
  Block(k, &root, "FarPavement",
        {.centre = {0.f, -0.1f, kStreetZ - 5.f},
         .size = {w, 0.2f, 3.f},
         .material = k.pavement,
         .role = NavMeshRole::Walkable,
         .shadows = false});
  Block(k, &root, "KerbNear",
        {.centre = {0.f, 0.f, kStreetZ + 3.55f},
         .size = {w, 0.14f, 0.2f},
         .material = k.kerb,
         .role = NavMeshRole::None,
         .shadows = false});
  Block(k, &root, "KerbFar",
        {.centre = {0.f, 0.f, kStreetZ - 3.55f},
         .size = {w, 0.14f, 0.2f},
         .material = k.kerb,
         .role = NavMeshRole::None,
         .shadows = false});
  Visual(k, &root, "Grass",
         {.mesh = Meshes::Plane({w, 20.f}), .material = k.grass, .at = {0.f, -0.05f, kStreetZ - 16.5f}, .shadows = false});
  Visual(k, &root, "GrassBehind",
         {.mesh = Meshes::Plane({w, 26.f}), .material = k.grass, .at = {0.f, -0.05f, 9.f}, .shadows = false});

  // trees and lamp posts along the far pavement, a bench by the shop
  const MaterialPtr bark = Lit("bark", Color::Hex(0x7a5230), 0.1f);
  const MaterialPtr leaves = Lit("leaves", Color::Hex(0x4f9a3c), 0.1f);
  for (int i = 0; i < 6; ++i) {
    const float x = -25.f + 10.f * float(i);
    SceneObject& tree = Block(k, &root, "Tree" + std::to_string(i),
                              {.centre = {x, 1.2f, kStreetZ - 6.f}, .size = {0.3f, 2.4f, 0.3f}, .material = bark});
    Visual(k, &tree, "Crown", {.mesh = Meshes::Sphere(1.3f, 12, 8), .material = leaves, .at = {0.f, 2.f, 0.f}});
  }
  for (int i = 0; i < 4; ++i) {
    const float x = -21.f + 14.f * float(i);
    SceneObject& lamp = Block(k, &root, "Lamp" + std::to_string(i),
                              {.centre = {x, 2.f, kStreetZ + 3.1f}, .size = {0.12f, 4.f, 0.12f}, .material = k.darkMetal});
    Visual(k, &lamp, "Head",
           {.mesh = Meshes::Box({0.5f, 0.12f, 0.25f}),
            .material = Looks::Glowing("lamp", Color::Hex(0xfff6d8), Color::Hex(0x807050)),
            .at = {0.f, 2.f, -0.15f}});
  }

  // two wandering paths along the near pavement, one each way, and one along the far side
  const float nearA = kFront - kWallT - 1.6f, nearB = kFront - kWallT - 2.6f;
  const std::vector<std::vector<Vec3>> paths = {
      {{-28.f, 0.f, nearA}, {-14.f, 0.f, nearA}, {-4.f, 0.f, nearA}, {4.f, 0.f, nearA}, {14.f, 0.f, nearA}, {28.f, 0.f, nearA}},
      {{28.f, 0.f, nearB}, {15.f, 0.f, nearB}, {5.f, 0.f, nearB}, {-5.f, 0.f, nearB}, {-15.f, 0.f, nearB}, {-28.f, 0.f, nearB}},
      {{-28.f, 0.f, kStreetZ - 5.f},
       {kCrossingX, 0.f, kStreetZ - 5.f},
       {kCrossingX, 0.f, nearB},
       {3.f, 0.f, nearA},
       {10.f, 0.f, nearA},
       {28.f, 0.f, nearA}},
  };
  SceneObject& pathsRoot = k.scene.Create("WanderingPaths", &root);
  for (size_t p = 0; p < paths.size(); ++p) {
    SceneObject& path = k.scene.Create("Path" + std::to_string(p), &pathsRoot);
    std::vector<Placement*> points;
    for (size_t i = 0; i < paths[p].size(); ++i) points.push_back(&Spot(k, &path, "WayPoint" + std::to_string(i), paths[p][i]));
    clock.WanderingPaths.push_back({points});
  }
  // where passers-by decide to come in: across the pavement in front of the door, clear of the
  // doors' own zone
  Zone(k, &root, "ShopFront", {.centre = {0.f, 1.f, (nearA + nearB) * 0.5f}, .size = {5.f, 2.f, 2.2f}, .tag = "ShopFront"});
}
}  // namespace StoreAreas

// The building: shell, front and closed sections (StoreAreas::BuildBuilding).
#include <cmath>
#include <string>

#include "content/Looks.h"
#include "content/StoreAreas.h"
#include "content/StoreLayers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter.h"
#include "platform/render/Pictures.h"
#include "store/StoreManager.h"
#include "world/OpenDoor.h"
#include "world/ToogleSignBoard.h"

namespace StoreAreas {
using namespace SceneKit;
using Looks::Lit;
using Looks::Paint;
using Looks::Textured;
using Looks::Tiled;

namespace {
// the floor furniture may stand on: a band of zones at knee height, clear of the walls
constexpr float kPlacableInset = 0.2f;       // from a wall
constexpr float kPlacableFrontInset = 1.2f;  // from the front wall: the doorway stays free
constexpr float kPlacableBackZ = kBaysFrom - 0.2f;  // the shop's own floor ends short of the sections
constexpr float kPlacableY = 0.6f, kPlacableH = 1.f;

void buildShell(StoreKit& k, SceneObject& root) {
  const float width = kRight - kLeft + 2.f * kWallT, depth = kBack - kFront;
  const float midZ = (kFront + kBack) * 0.5f;
  Block(k, &root, "Floor", {.centre = {0.f, -0.1f, midZ}, .size = {kRight - kLeft, 0.2f, depth}, .role = NavMeshRole::Walkable});
  // its face in cells of about two metres: where lighting is worked out per vertex, the ceiling
  // lights reach the floor only at its vertices, and four corners far from every lamp left it dark
  // at night
  Visual(k, &root, "FloorTiles",
         {.mesh = Meshes::Plane({kRight - kLeft, depth}, 12), .material = k.floor, .at = {0.f, 0.f, midZ}, .shadows = false});
  // the floor picture repeats per two metres
  k.floor->SetTextureScale("_MainTex", {(kRight - kLeft) / 2.f, depth / 2.f});
  Block(k, &root, "WallLeft",
        {.centre = {kLeft - kWallT * 0.5f, kWallH * 0.5f, midZ},
         .size = {kWallT, kWallH, depth},
         .material = k.wall,
         .shadows = false});
  Block(k, &root, "WallRight",
        {.centre = {kRight + kWallT * 0.5f, kWallH * 0.5f, midZ},
         .size = {kWallT, kWallH, depth},
         .material = k.wall,
         .shadows = false});
  Block(k, &root, "WallBack",
        {.centre = {0.f, kWallH * 0.5f, kBack + kWallT * 0.5f},
         .size = {width, kWallH, kWallT},
         .material = k.wall,
         .shadows = false});
  // under the roof the walls see no sun patches: furniture standing against them threw hard
  // grey slabs up them when the sun came in from the street
  for (const char* wall : {"WallLeft", "WallRight", "WallBack"})
    if (Placement* w = root.Place().Find(wall))
      if (MeshRenderer* r = w->Object().Get<MeshRenderer>()) r->receiveShadows = false;
  // outside faces of the sides and back in brick
  Visual(k, &root, "BrickLeft",
         {.mesh = Meshes::Box({0.02f, kWallH, depth + 2 * kWallT}),
          .material = k.facade,
          .at = {kLeft - kWallT - 0.01f, kWallH * 0.5f, midZ}});
  Visual(k, &root, "BrickRight",
         {.mesh = Meshes::Box({0.02f, kWallH, depth + 2 * kWallT}),
          .material = k.facade,
          .at = {kRight + kWallT + 0.01f, kWallH * 0.5f, midZ}});
  SceneObject& ceiling =
      Visual(k, &root, "Ceiling",
             {.mesh = Meshes::Box({width, 0.1f, depth + 2 * kWallT}), .material = k.ceiling, .at = {0.f, kWallH + 0.05f, midZ}});
  ceiling.Get<MeshRenderer>()->castShadows = false;  // daylight comes in through the roof lights
  SceneObject& roof = Visual(k, &root, "Roof",
                             {.mesh = Meshes::Box({width + 0.4f, 0.3f, depth + 2 * kWallT + 0.4f}),
                              .material = k.trim,
                              .at = {0.f, kWallH + 0.25f, midZ}});
  roof.Get<MeshRenderer>()->castShadows = false;
  // light panels in the ceiling
  const MaterialPtr panel = std::make_shared<Material>("light panel", Shader::Unlit);
  for (int x = -2; x <= 2; ++x)
    for (int z = 0; z < 3; ++z) {
      SceneObject& o = Visual(k, &root, "LightPanel",
                              {.mesh = Meshes::Box({1.2f, 0.03f, 0.6f}),
                               .material = panel,
                               .at = {float(x) * 4.5f, kWallH - 0.02f, -4.f + float(z) * 4.f}});
      o.Get<MeshRenderer>()->castShadows = false;
    }
  // a skirting strip and a store-coloured band round the inside
  for (float x : {kLeft + 0.01f, kRight - 0.01f})
    Visual(k, &root, "Band", {.mesh = Meshes::Box({0.02f, 0.3f, depth}), .material = k.trim, .at = {x, 3.2f, midZ}});
  Visual(k, &root, "BandBack",
         {.mesh = Meshes::Box({kRight - kLeft, 0.3f, 0.02f}), .material = k.trim, .at = {0.f, 3.2f, kBack - 0.01f}});
}

// The front: brick with two shop windows, the doorway with its two leaves, the name over it
// and the open/closed board beside it.
void buildFront(StoreKit& k, SceneObject& root, StoreManager& store) {
  const float z = kFront - kWallT * 0.5f;
  const float winFrom = 2.f, winTo = 10.f, sill = 0.7f, lintel = 3.0f;
  const float outerL = kLeft - kWallT, outerR = kRight + kWallT;
  // solid parts, with the windows' glass standing in the way too
  for (float side : {-1.f, 1.f}) {
    const float edge = side < 0 ? outerL : outerR;
    const float a = side * winTo, b = edge;
    Block(k, &root, side < 0 ? "FrontEndL" : "FrontEndR",
          {.centre = {(a + b) * 0.5f, kWallH * 0.5f, z}, .size = {std::abs(b - a), kWallH, kWallT}, .material = k.facade});
    Block(k, &root, side < 0 ? "FrontPierL" : "FrontPierR",
          {.centre = {side * (kDoorHalf + winFrom) * 0.5f, kWallH * 0.5f, z},
           .size = {winFrom - kDoorHalf, kWallH, kWallT},
           .material = k.facade});
    const float wx = side * (winFrom + winTo) * 0.5f, ww = winTo - winFrom;
    Block(k, &root, "Sill", {.centre = {wx, sill * 0.5f, z}, .size = {ww, sill, kWallT}, .material = k.facade});
    Block(k, &root, "Lintel",
          {.centre = {wx, (lintel + kWallH) * 0.5f, z}, .size = {ww, kWallH - lintel, kWallT}, .material = k.facade});
    SceneObject& pane = Block(
        k, &root, "Window", {.centre = {wx, (sill + lintel) * 0.5f, z}, .size = {ww, lintel - sill, 0.04f}, .material = k.glass});
    pane.Get<MeshRenderer>()->castShadows = false;
    for (float f = winFrom; f <= winTo + 0.01f; f += 2.f)
      Visual(k, &root, "Mullion",
             {.mesh = Meshes::Box({0.08f, lintel - sill, 0.1f}),
              .material = k.darkMetal,
              .at = {side * f, (sill + lintel) * 0.5f, z - 0.1f}});
    Visual(k, &root, "Frame", {.mesh = Meshes::Box({ww, 0.08f, 0.12f}), .material = k.darkMetal, .at = {wx, sill, z - 0.1f}});
    Visual(k, &root, "Frame", {.mesh = Meshes::Box({ww, 0.08f, 0.12f}), .material = k.darkMetal, .at = {wx, lintel, z - 0.1f}});
  }
  Block(k, &root, "OverDoor",
        {.centre = {0.f, (kDoorH + kWallH) * 0.5f, z}, .size = {2.f * kDoorHalf, kWallH - kDoorH, kWallT}, .material = k.facade});
  // an awning over the windows and the door
  const MaterialPtr awning = Tiled("awning", Paint("awning", 64, 16, [](Painter& p) {
    for (int i = 0; i < 4; ++i) p.Rect(float(i) * 16.f, 0, 8, 16, Color::Hex(0x1f9e8f));
    for (int i = 0; i < 4; ++i) p.Rect(float(i) * 16.f + 8.f, 0, 8, 16, Color::Hex(0xf4f1ea));
  }), {22.f, 1.f}, 0.2f);
  Visual(k, &root, "Awning",
         {.mesh = Meshes::Box({22.f, 0.05f, 1.6f}),
          .material = awning,
          .at = {0.f, 3.2f, kFront - kWallT - 0.75f},
          .euler = {-15.f, 0.f, 0.f}});

  // the name over the door
  const TexturePtr name = Paint("store name", 512, 128, [](Painter& p) {
    p.Fill(Color::Hex(0x1f9e8f));
    p.RoundRect(6, 6, 500, 116, 18, Color::Hex(0x23b3a2));
    p.Text("minimart", 70, 8, 372, 112, 84, Color::White(), TextAlign::Center, true);
    p.Circle({44, 64}, 20, Color::Hex(0xf6c623));
    p.Circle({468, 64}, 20, Color::Hex(0xf6c623));
  });
  Picture(k, &root, "StoreName",
          {.size = {5.f, 1.25f}, .picture = name, .at = {0.f, 3.85f, kFront - kWallT - 0.03f}, .glowing = true});

  // the doors, hinged at the doorway's sides, with their blocker and the zone that opens them
  k.gatherStill = false;  // the doors open, the board turns
  SceneObject& front = k.scene.Create("Doors", &root);
  front.Place().SetLocalPosition({0.f, 0.f, z});
  OpenDoor& doors = front.Add<OpenDoor>();
  const MaterialPtr doorGlass = Looks::Glass("door glass", Color::Hex(0xcdeaf5, 0.35f), 0.9f);
  for (int side = 0; side < 2; ++side) {
    const float dir = side == 0 ? 1.f : -1.f;  // from the hinge towards the middle
    SceneObject& leaf = k.scene.Create(side == 0 ? "DoorLeft" : "DoorRight", &front);
    leaf.Place().SetLocalPosition({-dir * kDoorHalf, 0.f, 0.f});
    ModelBuilder b;
    b.Add(Meshes::Box({kDoorHalf - 0.02f, 0.08f, 0.06f}), k.darkMetal, {dir * kDoorHalf * 0.5f, 0.04f, 0.f});
    b.Add(Meshes::Box({kDoorHalf - 0.02f, 0.08f, 0.06f}), k.darkMetal, {dir * kDoorHalf * 0.5f, kDoorH - 0.04f, 0.f});
    b.Add(Meshes::Box({0.07f, kDoorH, 0.06f}), k.darkMetal, {dir * 0.035f, kDoorH * 0.5f, 0.f});
    b.Add(Meshes::Box({0.07f, kDoorH, 0.06f}), k.darkMetal, {dir * (kDoorHalf - 0.055f), kDoorH * 0.5f, 0.f});
    b.Add(Meshes::Box({0.03f, 0.5f, 0.1f}), k.steel, {dir * (kDoorHalf - 0.15f), 1.1f, 0.f});
    b.Add(Meshes::Box({kDoorHalf - 0.1f, kDoorH - 0.14f, 0.02f}), doorGlass, {dir * kDoorHalf * 0.5f, kDoorH * 0.5f, 0.f});
    b.AddTo(leaf, "DoorLeaf").castShadows = false;
    (side == 0 ? doors.DoorLeft : doors.DoorRight) = &leaf;
  }
  SceneObject& blocker =
      Block(k, &front, "DoorBlocker",
            {.centre = {0.f, kDoorH * 0.5f, 0.f}, .size = {2.f * kDoorHalf, kDoorH, 0.1f}, .role = NavMeshRole::None});
  doors.boxCol = blocker.Get<BoxCollider>();
  BoxCollider& opener = front.Add<BoxCollider>();
  opener.SetIsTrigger(true);
  opener.SetCenter({0.f, 1.f, 0.f});
  opener.SetSize({2.f * kDoorHalf + 0.6f, 2.f, 2.6f});
  // the floor of the doorway itself, through the wall's thickness: without it the shop floor and
  // the pavement do not meet and nobody walks in
  Block(k, &root, "Threshold",
        {.centre = {0.f, -0.1f, kFront - kWallT * 0.5f},
         .size = {2.f * kDoorHalf, 0.2f, kWallT + 0.1f},
         .material = k.kerb,
         .role = NavMeshRole::Walkable,
         .shadows = false});
  Visual(k, &root, "DoorMat",
         {.mesh = Meshes::Box({2.f, 0.01f, 1.2f}),
          .material = Lit("door mat", Color::Hex(0x3a4048), 0.05f),
          .at = {0.f, 0.005f, kFront + 0.7f}});
  store.Door = &doors;

  // the open/closed board hangs in the window beside the door, facing the street
  SceneObject& board = k.scene.Create("SignBoard", &root);
  board.Place().SetLocalPosition({2.8f, 1.75f, kFront - kWallT * 0.5f + 0.08f});
  ToogleSignBoard& sign = board.Add<ToogleSignBoard>();
  sign.BoardMat = Textured("sign board", Pictures::FindOrDefault(sign.Close), 0.2f);
  sign.BoardMat->SetColor("_EmissionColor", Color::Hex(0x585858));  // lit from inside, readable through the glass
  AddMesh(board, Looks::Card({0.7f, 1.26f}), sign.BoardMat).castShadows = false;
  Visual(k, &board, "Frame", {.mesh = Meshes::Box({0.76f, 1.32f, 0.03f}), .material = k.darkMetal, .at = {0.f, 0.f, 0.02f}});
  store.TSB = &sign;
}

// The closed sections along the back: each a walled-off bay until it is bought.
void buildSections(StoreKit& k, SceneObject& root, StoreManager& store) {
  const float bay = (kRight - kLeft) / float(kSections), depth = kBack - kBaysFrom;
  const TexturePtr closed = Paint("section closed", 256, 256, [](Painter& p) {
    p.Fill(Color::Hex(0xe9e2d4));
    for (int i = -4; i < 8; ++i)
      p.Polygon({{float(i) * 40.f, 0}, {float(i) * 40.f + 20.f, 0}, {float(i) * 40.f + 60.f, 40}, {float(i) * 40.f + 40.f, 40}},
                Color::Hex(0xf2c230));
    for (int i = -4; i < 8; ++i)
      p.Polygon(
          {{float(i) * 40.f + 20.f, 0}, {float(i) * 40.f + 40.f, 0}, {float(i) * 40.f + 80.f, 40}, {float(i) * 40.f + 60.f, 40}},
          Color::Hex(0x2a2a2a));
    p.RoundRect(28, 84, 200, 100, 12, Color::Hex(0x1f9e8f));
    p.Text("COMING", 28, 92, 200, 44, 38, Color::White(), TextAlign::Center, true);
    p.Text("SOON", 28, 132, 200, 44, 38, Color::White(), TextAlign::Center, true);
    p.Circle({128, 222}, 16, Color::Hex(0x1f9e8f));
    p.Rect(124, 206, 8, 22, Color::White());
  });
  const MaterialPtr front = Textured("section front", closed, 0.05f);
  for (int i = 0; i < kSections; ++i) {
    const float x = kLeft + bay * (float(i) + 0.5f);
    // the blocker fills the bay, so neither walking nor a placement ghost gets in
    // the picture shows on every face: a section's sides are in view once its neighbour opens
    // it is cut out of the navigation mesh rather than built into it, so that customers walk
    // into the bay once it opens
    SceneObject& blocker = Block(k, &root, "Section" + std::to_string(i + 1),
                                 {.centre = {x, kWallH * 0.5f, kBaysFrom + depth * 0.5f},
                                  .size = {bay, kWallH, depth},
                                  .material = front,
                                  .role = NavMeshRole::None});
    blocker.Add<NavObstacle>().size = {bay, kWallH, depth};
    blocker.Get<MeshRenderer>()->castShadows = false;  // under the roof, out of the sun's way
    store.shopSections.push_back(&blocker);
    // its floor takes furniture once it opens: clear of the back wall and of an outer side wall,
    // and reaching a little into the shop's own floor so a piece across the line stands too
    const float left = i == 0 ? kLeft + kPlacableInset : x - bay * 0.5f;
    const float right = i == kSections - 1 ? kRight - kPlacableInset : x + bay * 0.5f;
    const float near = kPlacableBackZ - 0.1f, far = kBack - kPlacableInset;
    SceneObject& floor = Zone(k, &root, "FurniturePlacableArea" + std::to_string(i + 1),
                              {.centre = {(left + right) * 0.5f, kPlacableY, (near + far) * 0.5f},
                               .size = {right - left, kPlacableH, far - near},
                               .tag = "FurniturePlacableArea"});
    floor.SetLayer(StoreLayers::PlacableArea);
    floor.SetActive(false);
    store.sectionFloors.push_back(&floor);
  }
}
}  // namespace

void BuildBuilding(StoreKit& k, SceneObject& building, StoreManager& store) {
  k.gatherStill = true;
  buildShell(k, building);
  buildFront(k, building, store);  // gathers up to its doors
  JoinGathered(k, building);
  buildSections(k, building, store);
  // where furniture may stand: the open floor, clear of the walls and the closed sections
  // (each closed section brings its own when it opens)
  const float front = kFront + kPlacableFrontInset;
  Zone(k, &building, "FurniturePlacableArea",
       {.centre = {0.f, kPlacableY, (front + kPlacableBackZ) * 0.5f},
        .size = {kRight - kLeft - 2.f * kPlacableInset, kPlacableH, kPlacableBackZ - front},
        .tag = "FurniturePlacableArea"})
      .SetLayer(StoreLayers::PlacableArea);
  // only the placement ghosts ask about these areas: the people and the player walking through
  // them would keep the physics testing each of them against each area every step
  Physics::IgnoreLayerCollision(StoreLayers::PlacableArea, StoreLayers::People);
  Physics::IgnoreLayerCollision(StoreLayers::PlacableArea, StoreLayers::Player);
}
}  // namespace StoreAreas

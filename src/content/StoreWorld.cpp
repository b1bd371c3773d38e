#include "content/StoreWorld.h"

#include <string>
#include <vector>

#include "content/FurnitureModels.h"
#include "content/Looks.h"
#include "content/PeopleModels.h"
#include "content/StoreInteractables.h"
#include "content/StoreLayers.h"
#include "customers/CustomerAI.h"
#include "ordering/DeliveryManager.h"
#include "ordering/Laptop.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/JoinStill.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter.h"
#include "platform/render/Pictures.h"
#include "platform/render/TextSurface.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"
#include "player/PlayerInteractor.h"
#include "player/ThirdPersonController.h"
#include "store/StoreManager.h"
#include "world/EnvironmentManager.h"
#include "world/OpenDoor.h"
#include "world/TV.h"
#include "world/ToogleSignBoard.h"

namespace {
using Looks::Lit;
using Looks::Paint;
using Looks::Textured;

// ---- the plan, metres (x across the front, z from the street into the store) -----------------
constexpr float kWallH = 4.f;
constexpr float kWallT = 0.3f;
constexpr float kLeft = -12.f, kRight = 12.f;  // inside faces of the side walls
constexpr float kFront = -7.f, kBack = 13.f;   // inside faces of the front and back walls
constexpr float kBaysFrom = 5.f;               // the closed sections lie behind this line
constexpr int kSections = 8;                   // one per catalogue expansion
constexpr float kDoorHalf = 1.f, kDoorH = 2.6f;
constexpr float kStreetZ = -15.f;              // the road's middle
constexpr float kWorldHalfX = 30.f;
constexpr float kCrossingX = -6.f;             // where the third path crosses the road

struct Kit {
  explicit Kit(Scene& scene) : s(scene) {}
  Scene& s;
  MaterialPtr floor, wall, facade, trim, pavement, road, kerb, grass, glass, ceiling, wood, darkMetal, steel, white;
  // while on, every visual made is one that never moves, changes or hides: it is joined with
  // others of its material when its part of the world is done
  bool gatherStill = false;
  std::vector<MeshRenderer*> still;
};

void JoinGathered(Kit& k, SceneObject& holder) {
  JoinStill(holder, k.still);
  k.still.clear();
  k.gatherStill = false;
}

MaterialPtr Tiled(const std::string& name, TexturePtr t, Vec2 repeat, float gloss) {
  MaterialPtr m = Textured(name, std::move(t), gloss);
  m->GetTexture("_MainTex")->wrap = Texture::Wrap::Repeat;
  m->SetTextureScale("_MainTex", repeat);
  return m;
}

Kit MakeKit(Scene& s) {
  Kit k(s);
  k.floor = Tiled("store floor", Paint("store floor", 128, 128, [](Painter& p) {
    p.Fill(Color::Hex(0x8f8a80));
    p.Rect(2, 2, 60, 60, Color::Hex(0xc9c3b6));
    p.Rect(66, 66, 60, 60, Color::Hex(0xc9c3b6));
    p.Rect(66, 2, 60, 60, Color::Hex(0xb8ae9c));
    p.Rect(2, 66, 60, 60, Color::Hex(0xb8ae9c));
  }), {12.f, 10.f}, 0.35f);
  k.wall = Lit("store wall", Color::Hex(0xf3efe6), 0.05f);
  k.facade = Tiled("brick", Paint("brick", 128, 64, [](Painter& p) {
    p.Fill(Color::Hex(0xe6ddd0));
    for (int row = 0; row < 4; ++row)
      for (int col = -1; col < 3; ++col) {
        const float x = float(col) * 64.f + (row % 2 ? 32.f : 0.f);
        const Color c = (row + col) % 3 == 0 ? Color::Hex(0xc7553c) : (row + col) % 3 == 1 ? Color::Hex(0xb94a34) : Color::Hex(0xcf6246);
        p.Rect(x + 2, float(row) * 16.f + 2, 60, 12, c);
      }
  }), {12.f, 8.f}, 0.05f);
  k.trim = Lit("front trim", Color::Hex(0x1f9e8f), 0.35f);
  k.pavement = Tiled("pavement", Paint("pavement", 64, 64, [](Painter& p) {
    p.Fill(Color::Hex(0x9c9a95));
    p.Rect(1, 1, 30, 30, Color::Hex(0xc4c1ba));
    p.Rect(33, 33, 30, 30, Color::Hex(0xc4c1ba));
    p.Rect(33, 1, 30, 30, Color::Hex(0xbab7af));
    p.Rect(1, 33, 30, 30, Color::Hex(0xbab7af));
  }), {60.f, 4.f}, 0.1f);
  k.road = Tiled("road", Paint("road", 128, 128, [](Painter& p) {
    p.Fill(Color::Hex(0x45474b));
    for (int i = 0; i < 40; ++i) p.Circle({float((i * 37) % 128), float((i * 71) % 128)}, 1.2f, Color::Hex(0x55575c));
    p.Rect(0, 61, 70, 6, Color::Hex(0xf2f2f2));
  }), {10.f, 1.f}, 0.15f);
  k.kerb = Lit("kerb", Color::Hex(0xd0cdc6), 0.1f);
  k.grass = Tiled("grass", Paint("grass", 64, 64, [](Painter& p) {
    p.Fill(Color::Hex(0x6fa84a));
    for (int i = 0; i < 60; ++i) p.Line({float((i * 23) % 64), float((i * 41) % 64)}, {float((i * 23) % 64) + 1, float((i * 41) % 64) - 3}, 1.f, Color::Hex(0x5b9440));
  }), {30.f, 20.f}, 0.05f);
  k.glass = Looks::Glass("window glass", Color::Hex(0xbfe3f2, 0.3f), 0.9f);
  // lit evenly from below by the room: drawn unlit, which also spares a third of the picture the
  // lighting work
  k.ceiling = std::make_shared<Material>("ceiling", Shader::Unlit);
  k.ceiling->SetColor(Color::Hex(0xd9d6cf));
  k.wood = Lit("counter wood", Color::Hex(0xb57a45), 0.3f);
  k.darkMetal = Lit("dark metal", Color::Hex(0x33383d), 0.5f);
  k.steel = Lit("steel", Color::Hex(0xb8bfc6), 0.7f);
  k.white = Lit("white plastic", Color::Hex(0xf7f7f7), 0.4f);
  return k;
}

// ---- building helpers ---------------------------------------------------------------------------
SceneObject& Visual(Kit& k, SceneObject* parent, const std::string& name, MeshPtr mesh, MaterialPtr material, Vec3 at,
                    Vec3 euler = Vec3(0.f)) {
  SceneObject& o = k.s.Create(name, parent);
  o.Place().localPosition = at;
  o.Place().SetLocalEuler(euler);
  MeshRenderer& r = AddMesh(o, std::move(mesh), std::move(material));
  if (k.gatherStill) k.still.push_back(&r);
  return o;
}

// A box that stands in the way; walls and counters keep walkers off, floors carry them.
SceneObject& Block(Kit& k, SceneObject* parent, const std::string& name, Vec3 centre, Vec3 size, MaterialPtr material,
                   NavMeshRole role = NavMeshRole::Obstacle) {
  SceneObject& o = material ? Visual(k, parent, name, Meshes::Box(size), std::move(material), centre) : k.s.Create(name, parent);
  if (!material) o.Place().localPosition = centre;
  // what is walked on lies under everything else: nothing to shade
  if (role == NavMeshRole::Walkable || role == NavMeshRole::None)
    if (MeshRenderer* r = o.Get<MeshRenderer>()) r->castShadows = false;
  BoxCollider& c = o.Add<BoxCollider>();
  c.size = size;
  c.navMesh = role;
  return o;
}

SceneObject& NoShadow(SceneObject& o) {
  for (MeshRenderer* r : o.GetAllInChildren<MeshRenderer>(true)) r->castShadows = false;
  return o;
}

SceneObject& Zone(Kit& k, SceneObject* parent, const std::string& name, const std::string& tag, Vec3 centre, Vec3 size) {
  SceneObject& o = k.s.Create(name, parent);
  o.SetTag(tag);
  o.Place().localPosition = centre;
  BoxCollider& c = o.Add<BoxCollider>();
  c.isTrigger = true;
  c.size = size;
  return o;
}

SceneObject& View(Kit& k, SceneObject* parent, const std::string& name, Vec3 at, Vec3 euler, float fov = 0.f) {
  SceneObject& o = k.s.Create(name, parent);
  o.Place().localPosition = at;
  o.Place().SetLocalEuler(euler);
  o.Add<FixedView>().fieldOfView = fov;
  o.SetActive(false);
  return o;
}

Placement& Spot(Kit& k, SceneObject* parent, const std::string& name, Vec3 at, float yaw = 0.f) {
  SceneObject& o = k.s.Create(name, parent);
  o.Place().localPosition = at;
  o.Place().SetLocalEuler({0.f, yaw, 0.f});
  return o.Place();
}

// A flat picture on a wall or a stand (the side it faces: -z of its placement).
SceneObject& Picture(Kit& k, SceneObject* parent, const std::string& name, Vec2 size, TexturePtr picture, Vec3 at, Vec3 euler,
                     bool glowing = false) {
  MaterialPtr m = Textured(name, std::move(picture), 0.15f);
  if (glowing) m->SetColor("_EmissionColor", Color::Hex(0x303030));
  SceneObject& o = Visual(k, parent, name, Looks::Card(size), m, at, euler);
  o.Get<MeshRenderer>()->castShadows = false;
  return o;
}

// ---- the street -----------------------------------------------------------------------------------
void BuildStreet(Kit& k, SceneObject& root, EnvironmentManager& clock) {
  const float w = 2.f * kWorldHalfX;
  // the near pavement runs from the shop front to the kerb; the road; the far pavement; grass
  Block(k, &root, "Pavement", {0.f, -0.1f, (kFront - kWallT - 4.f) * 0.5f + (kFront - kWallT) * 0.5f}, {w, 0.2f, 4.f + 0.f}, k.pavement,
        NavMeshRole::Walkable);
  // people cross the road too, at the zebra crossing
  Block(k, &root, "Road", {0.f, -0.15f, kStreetZ}, {w, 0.2f, 7.f}, k.road, NavMeshRole::Walkable);
  const MaterialPtr zebra = Lit("zebra crossing", Color::Hex(0xf2f2f2), 0.1f);
  for (int i = 0; i < 6; ++i)
    Visual(k, &root, "Zebra", Meshes::Box({3.f, 0.01f, 0.5f}), zebra, {kCrossingX, -0.045f, kStreetZ - 2.75f + 1.1f * float(i)})
        .Get<MeshRenderer>()->castShadows = false;
  Block(k, &root, "FarPavement", {0.f, -0.1f, kStreetZ - 5.f}, {w, 0.2f, 3.f}, k.pavement, NavMeshRole::Walkable);
  Block(k, &root, "KerbNear", {0.f, 0.f, kStreetZ + 3.55f}, {w, 0.14f, 0.2f}, k.kerb, NavMeshRole::None);
  Block(k, &root, "KerbFar", {0.f, 0.f, kStreetZ - 3.55f}, {w, 0.14f, 0.2f}, k.kerb, NavMeshRole::None);
  Visual(k, &root, "Grass", Meshes::Plane({w, 20.f}), k.grass, {0.f, -0.05f, kStreetZ - 16.5f}).Get<MeshRenderer>()->castShadows = false;
  Visual(k, &root, "GrassBehind", Meshes::Plane({w, 26.f}), k.grass, {0.f, -0.05f, 9.f}).Get<MeshRenderer>()->castShadows = false;

  // trees and lamp posts along the far pavement, a bench by the shop
  const MaterialPtr bark = Lit("bark", Color::Hex(0x7a5230), 0.1f);
  const MaterialPtr leaves = Lit("leaves", Color::Hex(0x4f9a3c), 0.1f);
  for (int i = 0; i < 6; ++i) {
    const float x = -25.f + 10.f * float(i);
    SceneObject& tree = Block(k, &root, "Tree" + std::to_string(i), {x, 1.2f, kStreetZ - 6.f}, {0.3f, 2.4f, 0.3f}, bark);
    Visual(k, &tree, "Crown", Meshes::Sphere(1.3f, 12, 8), leaves, {0.f, 2.f, 0.f});
  }
  for (int i = 0; i < 4; ++i) {
    const float x = -21.f + 14.f * float(i);
    SceneObject& lamp = Block(k, &root, "Lamp" + std::to_string(i), {x, 2.f, kStreetZ + 3.1f}, {0.12f, 4.f, 0.12f}, k.darkMetal);
    Visual(k, &lamp, "Head", Meshes::Box({0.5f, 0.12f, 0.25f}), Looks::Glowing("lamp", Color::Hex(0xfff6d8), Color::Hex(0x807050)),
           {0.f, 2.f, -0.15f});
  }

  // two wandering paths along the near pavement, one each way, and one along the far side
  const float nearA = kFront - kWallT - 1.6f, nearB = kFront - kWallT - 2.6f;
  const std::vector<std::vector<Vec3>> paths = {
      {{-28.f, 0.f, nearA}, {-14.f, 0.f, nearA}, {-4.f, 0.f, nearA}, {4.f, 0.f, nearA}, {14.f, 0.f, nearA}, {28.f, 0.f, nearA}},
      {{28.f, 0.f, nearB}, {15.f, 0.f, nearB}, {5.f, 0.f, nearB}, {-5.f, 0.f, nearB}, {-15.f, 0.f, nearB}, {-28.f, 0.f, nearB}},
      {{-28.f, 0.f, kStreetZ - 5.f}, {kCrossingX, 0.f, kStreetZ - 5.f}, {kCrossingX, 0.f, nearB}, {3.f, 0.f, nearA}, {10.f, 0.f, nearA}, {28.f, 0.f, nearA}},
  };
  SceneObject& pathsRoot = k.s.Create("WanderingPaths", &root);
  for (size_t p = 0; p < paths.size(); ++p) {
    SceneObject& path = k.s.Create("Path" + std::to_string(p), &pathsRoot);
    std::vector<Placement*> points;
    for (size_t i = 0; i < paths[p].size(); ++i) points.push_back(&Spot(k, &path, "WayPoint" + std::to_string(i), paths[p][i]));
    clock.WanderingPaths.push_back({points});
  }
  // where passers-by decide to come in: across the pavement in front of the door, clear of the
  // doors' own zone
  Zone(k, &root, "ShopFront", "ShopFront", {0.f, 1.f, (nearA + nearB) * 0.5f}, {5.f, 2.f, 2.2f});
}

// ---- the building -----------------------------------------------------------------------------------
void BuildShell(Kit& k, SceneObject& root) {
  const float width = kRight - kLeft + 2.f * kWallT, depth = kBack - kFront;
  const float midZ = (kFront + kBack) * 0.5f;
  Block(k, &root, "Floor", {0.f, -0.1f, midZ}, {kRight - kLeft, 0.2f, depth}, k.floor, NavMeshRole::Walkable);
  // the floor picture repeats per two metres
  k.floor->SetTextureScale("_MainTex", {(kRight - kLeft) / 2.f, depth / 2.f});
  NoShadow(Block(k, &root, "WallLeft", {kLeft - kWallT * 0.5f, kWallH * 0.5f, midZ}, {kWallT, kWallH, depth}, k.wall));
  NoShadow(Block(k, &root, "WallRight", {kRight + kWallT * 0.5f, kWallH * 0.5f, midZ}, {kWallT, kWallH, depth}, k.wall));
  NoShadow(Block(k, &root, "WallBack", {0.f, kWallH * 0.5f, kBack + kWallT * 0.5f}, {width, kWallH, kWallT}, k.wall));
  // outside faces of the sides and back in brick
  Visual(k, &root, "BrickLeft", Meshes::Box({0.02f, kWallH, depth + 2 * kWallT}), k.facade, {kLeft - kWallT - 0.01f, kWallH * 0.5f, midZ});
  Visual(k, &root, "BrickRight", Meshes::Box({0.02f, kWallH, depth + 2 * kWallT}), k.facade, {kRight + kWallT + 0.01f, kWallH * 0.5f, midZ});
  SceneObject& ceiling = Visual(k, &root, "Ceiling", Meshes::Box({width, 0.1f, depth + 2 * kWallT}), k.ceiling, {0.f, kWallH + 0.05f, midZ});
  ceiling.Get<MeshRenderer>()->castShadows = false;  // daylight comes in through the roof lights
  SceneObject& roof = Visual(k, &root, "Roof", Meshes::Box({width + 0.4f, 0.3f, depth + 2 * kWallT + 0.4f}), k.trim,
                             {0.f, kWallH + 0.25f, midZ});
  roof.Get<MeshRenderer>()->castShadows = false;
  // light panels in the ceiling
  const MaterialPtr panel = std::make_shared<Material>("light panel", Shader::Unlit);
  for (int x = -2; x <= 2; ++x)
    for (int z = 0; z < 3; ++z) {
      SceneObject& o = Visual(k, &root, "LightPanel", Meshes::Box({1.2f, 0.03f, 0.6f}), panel, {float(x) * 4.5f, kWallH - 0.02f, -4.f + float(z) * 4.f});
      o.Get<MeshRenderer>()->castShadows = false;
    }
  // a skirting strip and a store-coloured band round the inside
  for (float x : {kLeft + 0.01f, kRight - 0.01f})
    Visual(k, &root, "Band", Meshes::Box({0.02f, 0.3f, depth}), k.trim, {x, 3.2f, midZ});
  Visual(k, &root, "BandBack", Meshes::Box({kRight - kLeft, 0.3f, 0.02f}), k.trim, {0.f, 3.2f, kBack - 0.01f});
}

// The front: brick with two shop windows, the doorway with its two leaves, the name over it
// and the open/closed board beside it.
void BuildFront(Kit& k, SceneObject& root, StoreManager& store) {
  const float z = kFront - kWallT * 0.5f;
  const float winFrom = 2.f, winTo = 10.f, sill = 0.7f, lintel = 3.0f;
  const float outerL = kLeft - kWallT, outerR = kRight + kWallT;
  // solid parts, with the windows' glass standing in the way too
  for (float side : {-1.f, 1.f}) {
    const float edge = side < 0 ? outerL : outerR;
    const float a = side * winTo, b = edge;
    Block(k, &root, side < 0 ? "FrontEndL" : "FrontEndR", {(a + b) * 0.5f, kWallH * 0.5f, z}, {std::abs(b - a), kWallH, kWallT}, k.facade);
    Block(k, &root, side < 0 ? "FrontPierL" : "FrontPierR", {side * (kDoorHalf + winFrom) * 0.5f, kWallH * 0.5f, z},
          {winFrom - kDoorHalf, kWallH, kWallT}, k.facade);
    const float wx = side * (winFrom + winTo) * 0.5f, ww = winTo - winFrom;
    Block(k, &root, "Sill", {wx, sill * 0.5f, z}, {ww, sill, kWallT}, k.facade);
    Block(k, &root, "Lintel", {wx, (lintel + kWallH) * 0.5f, z}, {ww, kWallH - lintel, kWallT}, k.facade);
    SceneObject& pane = Block(k, &root, "Window", {wx, (sill + lintel) * 0.5f, z}, {ww, lintel - sill, 0.04f}, k.glass);
    pane.Get<MeshRenderer>()->castShadows = false;
    for (float f = winFrom; f <= winTo + 0.01f; f += 2.f)
      Visual(k, &root, "Mullion", Meshes::Box({0.08f, lintel - sill, 0.1f}), k.darkMetal, {side * f, (sill + lintel) * 0.5f, z - 0.1f});
    Visual(k, &root, "Frame", Meshes::Box({ww, 0.08f, 0.12f}), k.darkMetal, {wx, sill, z - 0.1f});
    Visual(k, &root, "Frame", Meshes::Box({ww, 0.08f, 0.12f}), k.darkMetal, {wx, lintel, z - 0.1f});
  }
  Block(k, &root, "OverDoor", {0.f, (kDoorH + kWallH) * 0.5f, z}, {2.f * kDoorHalf, kWallH - kDoorH, kWallT}, k.facade);
  // an awning over the windows and the door
  const MaterialPtr awning = Tiled("awning", Paint("awning", 64, 16, [](Painter& p) {
    for (int i = 0; i < 4; ++i) p.Rect(float(i) * 16.f, 0, 8, 16, Color::Hex(0x1f9e8f));
    for (int i = 0; i < 4; ++i) p.Rect(float(i) * 16.f + 8.f, 0, 8, 16, Color::Hex(0xf4f1ea));
  }), {22.f, 1.f}, 0.2f);
  Visual(k, &root, "Awning", Meshes::Box({22.f, 0.05f, 1.6f}), awning, {0.f, 3.2f, kFront - kWallT - 0.75f}, {-15.f, 0.f, 0.f});

  // the name over the door
  const TexturePtr name = Paint("store name", 512, 128, [](Painter& p) {
    p.Fill(Color::Hex(0x1f9e8f));
    p.RoundRect(6, 6, 500, 116, 18, Color::Hex(0x23b3a2));
    p.Text("minimart", 70, 8, 372, 112, 84, Color::White(), TextAlign::Center, true);
    p.Circle({44, 64}, 20, Color::Hex(0xf6c623));
    p.Circle({468, 64}, 20, Color::Hex(0xf6c623));
  });
  Picture(k, &root, "StoreName", {5.f, 1.25f}, name, {0.f, 3.85f, kFront - kWallT - 0.03f}, Vec3(0.f), true);

  // the doors, hinged at the doorway's sides, with their blocker and the zone that opens them
  k.gatherStill = false;  // the doors open, the board turns
  SceneObject& front = k.s.Create("Doors", &root);
  front.Place().localPosition = {0.f, 0.f, z};
  OpenDoor& doors = front.Add<OpenDoor>();
  const MaterialPtr doorGlass = Looks::Glass("door glass", Color::Hex(0xcdeaf5, 0.35f), 0.9f);
  for (int side = 0; side < 2; ++side) {
    const float dir = side == 0 ? 1.f : -1.f;  // from the hinge towards the middle
    SceneObject& leaf = k.s.Create(side == 0 ? "DoorLeft" : "DoorRight", &front);
    leaf.Place().localPosition = {-dir * kDoorHalf, 0.f, 0.f};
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
  SceneObject& blocker = Block(k, &front, "DoorBlocker", {0.f, kDoorH * 0.5f, 0.f}, {2.f * kDoorHalf, kDoorH, 0.1f}, nullptr,
                               NavMeshRole::None);
  doors.boxCol = blocker.Get<BoxCollider>();
  BoxCollider& opener = front.Add<BoxCollider>();
  opener.isTrigger = true;
  opener.center = {0.f, 1.f, 0.f};
  opener.size = {2.f * kDoorHalf + 0.6f, 2.f, 2.6f};
  Visual(k, &root, "DoorMat", Meshes::Box({2.f, 0.01f, 1.2f}), Lit("door mat", Color::Hex(0x3a4048), 0.05f), {0.f, 0.005f, kFront + 0.7f});
  store.Door = &doors;

  // the open/closed board hangs in the window beside the door, facing the street
  SceneObject& board = k.s.Create("SignBoard", &root);
  board.Place().localPosition = {2.8f, 1.75f, kFront - kWallT * 0.5f + 0.08f};
  ToogleSignBoard& sign = board.Add<ToogleSignBoard>();
  sign.BoardMat = Textured("sign board", Pictures::Find(sign.Close), 0.2f);
  sign.BoardMat->SetColor("_EmissionColor", Color::Hex(0x585858));  // lit from inside, readable through the glass
  AddMesh(board, Looks::Card({0.7f, 1.26f}), sign.BoardMat).castShadows = false;
  Visual(k, &board, "Frame", Meshes::Box({0.76f, 1.32f, 0.03f}), k.darkMetal, {0.f, 0.f, 0.02f});
  store.TSB = &sign;
}

// The closed sections along the back: each a walled-off bay until it is bought.
void BuildSections(Kit& k, SceneObject& root, StoreManager& store) {
  const float bay = (kRight - kLeft) / float(kSections), depth = kBack - kBaysFrom;
  const TexturePtr closed = Paint("section closed", 256, 256, [](Painter& p) {
    p.Fill(Color::Hex(0xe9e2d4));
    for (int i = -4; i < 8; ++i)
      p.Polygon({{float(i) * 40.f, 0}, {float(i) * 40.f + 20.f, 0}, {float(i) * 40.f + 60.f, 40}, {float(i) * 40.f + 40.f, 40}},
                Color::Hex(0xf2c230));
    for (int i = -4; i < 8; ++i)
      p.Polygon({{float(i) * 40.f + 20.f, 0}, {float(i) * 40.f + 40.f, 0}, {float(i) * 40.f + 80.f, 40}, {float(i) * 40.f + 60.f, 40}},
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
    SceneObject& blocker = Block(k, &root, "Section" + std::to_string(i + 1), {x, kWallH * 0.5f, kBaysFrom + depth * 0.5f},
                                 {bay, kWallH, depth}, front);
    blocker.Get<MeshRenderer>()->castShadows = false;  // under the roof, out of the sun's way
    store.shopSections.push_back(&blocker);
  }
}

// ---- inside ---------------------------------------------------------------------------------------------
void BuildCounter(Kit& k, SceneObject& root) {
  SceneObject& counter = k.s.Create("CashCounter", &root);
  counter.Place().localPosition = {-7.f, 0.f, -3.f};
  counter.SetLayer(StoreLayers::Interactable);
  const Vec3 size{2.6f, 0.95f, 0.8f};
  ModelBuilder body;
  body.Add(Meshes::Box({size.x, size.y - 0.05f, size.z}), k.wood, {0.f, (size.y - 0.05f) * 0.5f, 0.f});
  body.Add(Meshes::Box({size.x + 0.06f, 0.05f, size.z + 0.06f}), Lit("counter top", Color::Hex(0x8a96a0), 0.6f), {0.f, size.y - 0.025f, 0.f});
  body.Add(Meshes::Box({size.x + 0.02f, 0.12f, 0.02f}), k.trim, {0.f, 0.5f, -size.z * 0.5f - 0.01f});
  body.Add(Meshes::Box({1.3f, 0.004f, 0.42f}), Lit("belt", Color::Hex(0x1b1d1f), 0.3f), {0.45f, size.y + 0.002f, -0.1f});
  body.AddTo(counter, "Counter");
  BoxCollider& solid = counter.Add<BoxCollider>();
  solid.size = size;
  solid.center = {0.f, size.y * 0.5f, 0.f};
  solid.navMesh = NavMeshRole::Obstacle;

  // on the top: the scanner, the card machine with its keys, the bill display, the drawer
  SceneObject& scanner = Visual(k, &counter, "Scanner", Meshes::Box({0.3f, 0.02f, 0.3f}), k.darkMetal, {-0.55f, size.y + 0.01f, -0.1f});
  Visual(k, &scanner, "Window", Meshes::Box({0.22f, 0.005f, 0.22f}), Looks::Glowing("scanner glass", Color::Hex(0x401010), Color::Hex(0xc02020)),
         {0.f, 0.012f, 0.f});
  Visual(k, &scanner, "Tower", Meshes::Box({0.3f, 0.25f, 0.06f}), k.darkMetal, {0.f, 0.13f, 0.16f});
  Spot(k, &counter, "ScannerPos", {-0.55f, size.y + 0.06f, -0.1f});
  Spot(k, &counter, "BillCounterProductPos", {1.0f, size.y + 0.005f, -0.12f}, 180.f);  // laid out towards the scanner
  Spot(k, &counter, "BagPos", {-1.1f, size.y, -0.15f});

  SceneObject& machine = k.s.Create("CardMachine", &counter);
  machine.Place().localPosition = {-1.0f, size.y, 0.22f};
  machine.Place().SetLocalEuler({0.f, 180.f, 0.f});  // facing the cashier
  ModelBuilder m;
  m.Add(Meshes::RoundedBox({0.1f, 0.04f, 0.18f}, 0.015f, 2), k.darkMetal, {0.f, 0.02f, 0.f});
  m.Add(Meshes::Box({0.08f, 0.002f, 0.05f}), Looks::Glowing("card screen", Color::Hex(0x204030), Color::Hex(0x2a6a48)), {0.f, 0.041f, 0.05f});
  m.AddTo(machine, "CardMachine");
  Spot(k, &machine, "CardInMachinePos1", {0.f, 0.06f, -0.08f}).SetLocalEuler({90.f, 0.f, 0.f});
  Spot(k, &machine, "CardInMachinePos2", {0.f, 0.045f, -0.04f}).SetLocalEuler({90.f, 0.f, 0.f});
  const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "OK"};
  const MaterialPtr keyMat = Lit("key", Color::Hex(0xe6e6e6), 0.3f);
  for (int i = 0; i < 12; ++i) {
    const float kx = -0.03f + 0.03f * float(i % 3), kz = 0.01f - 0.028f * float(i / 3);
    SceneObject& key = k.s.Create(std::string("Key") + keys[i], &machine);
    key.SetTag("Key");
    key.SetLayer(StoreLayers::Checkout);
    key.Place().localPosition = {kx, 0.046f, kz};
    key.Place().SetLocalEuler({90.f, 0.f, 0.f});
    AddMesh(key, Looks::Card({0.024f, 0.022f}), keyMat);
    TextLabel& label = key.Add<TextLabel>();
    label.text = keys[i];
    label.fontSize = 24.f;
    label.bold = true;
    TextSurface& face = key.Add<TextSurface>();
    face.width = 32;
    face.height = 32;
    face.margin = 2.f;
    face.background = i == 11 ? Color::Hex(0x35d04a) : Color::Hex(0xe6e6e6);
    key.Add<BoxCollider>().size = {0.026f, 0.024f, 0.01f};
  }
  SceneObject& amount = k.s.Create("CardDeductAmountDisplay", &machine);
  amount.Place().localPosition = {0.f, 0.044f, 0.05f};
  amount.Place().SetLocalEuler({90.f, 0.f, 0.f});
  AddMesh(amount, Looks::Card({0.078f, 0.045f}), Lit("amount screen", Color::White(), 0.2f));
  amount.Add<TextLabel>().fontSize = 40.f;
  TextSurface& amountFace = amount.Add<TextSurface>();
  amountFace.width = 96;
  amountFace.height = 56;
  amountFace.background = Color::Hex(0x9fd8a8);

  // the bill display: a screen on a stand, facing the cashier, one row per scanned product
  SceneObject& display = k.s.Create("BillDisplay", &counter);
  display.Place().localPosition = {0.05f, size.y, 0.25f};
  display.Place().SetLocalEuler({0.f, 180.f, 0.f});
  Visual(k, &display, "Stand", Meshes::Box({0.05f, 0.3f, 0.05f}), k.darkMetal, {0.f, 0.15f, 0.03f});
  Visual(k, &display, "Monitor", Meshes::Box({0.5f, 0.36f, 0.04f}), k.darkMetal, {0.f, 0.45f, 0.02f}, {-10.f, 0.f, 0.f});
  SceneObject& screen = k.s.Create("Screen", &display);
  screen.Place().localPosition = {0.f, 0.45f, 0.f};
  screen.Place().SetLocalEuler({-10.f, 0.f, 0.f});
  Visual(k, &screen, "Glass", Looks::Card({0.46f, 0.32f}), Looks::Glowing("bill screen", Color::Hex(0x0f2033), Color::Hex(0x0a1626)),
         {0.f, 0.f, -0.002f});
  constexpr int kRows = 8;
  for (int i = 0; i < kRows; ++i) {
    SceneObject& row = k.s.Create("PSD" + std::to_string(i), &screen);
    row.Place().localPosition = {0.f, 0.13f - 0.032f * float(i), -0.004f};
    for (int part = 0; part < 2; ++part) {
      SceneObject& cell = k.s.Create(part == 0 ? "Name" : "Price", &row);
      cell.Place().localPosition = {part == 0 ? -0.06f : 0.16f, 0.f, 0.f};
      AddMesh(cell, Looks::Card({part == 0 ? 0.3f : 0.1f, 0.028f}), Lit("bill row", Color::White(), 0.1f)).castShadows = false;
      TextLabel& text = cell.Add<TextLabel>();
      text.fontSize = 22.f;
      text.align = part == 0 ? TextAlign::Left : TextAlign::Right;
      TextSurface& face = cell.Add<TextSurface>();
      face.width = part == 0 ? 192 : 64;
      face.height = 18;
      face.margin = 1.f;
      face.background = Color::Hex(0x12263d);
      face.ink = Color::Hex(0xd8f0ff);
    }
    row.SetActive(false);  // shown as products are scanned
  }
  SceneObject& total = k.s.Create("BillTotalText", &screen);
  total.Place().localPosition = {0.f, -0.13f, -0.004f};
  AddMesh(total, Looks::Card({0.44f, 0.045f}), Lit("bill total", Color::White(), 0.1f)).castShadows = false;
  TextLabel& totalText = total.Add<TextLabel>();
  totalText.text = "TOTAL  0";
  totalText.fontSize = 30.f;
  totalText.bold = true;
  TextSurface& totalFace = total.Add<TextSurface>();
  totalFace.width = 256;
  totalFace.height = 28;
  totalFace.background = Color::Hex(0x1f9e8f);
  totalFace.ink = Color::White();

  SceneObject& drawer = Visual(k, &counter, "CashDrawer", Meshes::Box({0.45f, 0.12f, 0.4f}), k.darkMetal, {0.75f, size.y + 0.06f, 0.18f});
  drawer.SetTag("Cash");
  drawer.SetLayer(StoreLayers::Checkout);
  drawer.Add<BoxCollider>().size = {0.45f, 0.12f, 0.4f};

  // where people stand and what the cashier sees
  Spot(k, &counter, "PlayerStandPos", {0.f, 0.f, 0.75f}, 180.f);
  Spot(k, &counter, "BillCounterStandingPos", {0.f, 0.f, -1.1f}, -90.f);  // the queue runs along +x; people face its head
  Spot(k, &counter, "TakeBagStandingPos", {-1.7f, 0.f, -0.9f}, 90.f);
  View(k, &counter, "Counter_CVC", {0.f, 1.75f, 1.05f}, {32.f, 180.f, 0.f}, 55.f);
  View(k, &counter, "Cash_CVC", {0.75f, 1.45f, 0.75f}, {55.f, 180.f, 0.f}, 45.f);
  View(k, &counter, "Card_CVC", {-1.0f, 1.35f, 0.6f}, {62.f, 180.f, 0.f}, 35.f);
  Zone(k, &counter, "CounterZone", "Untagged", {0.f, 1.f, 1.1f}, {2.8f, 2.f, 1.3f});
  // the back of the counter area: a low wall with a shelf of bags
  Block(k, &counter, "CounterBack", {0.f, 0.5f, 2.0f}, {2.6f, 1.0f, 0.25f}, k.wood);
}

void BuildLaptopDesk(Kit& k, SceneObject& root, Laptop& laptop) {
  SceneObject& desk = k.s.Create("LaptopDesk", &root);
  desk.Place().localPosition = {9.5f, 0.f, -3.5f};
  desk.Place().SetLocalEuler({0.f, -90.f, 0.f});  // its front faces the store (-x)
  ModelBuilder b;
  b.Add(Meshes::Box({1.4f, 0.05f, 0.7f}), k.wood, {0.f, 0.76f, 0.f});
  for (float x : {-0.65f, 0.65f})
    for (float z : {-0.3f, 0.3f}) b.Add(Meshes::Box({0.05f, 0.74f, 0.05f}), k.darkMetal, {x, 0.37f, z});
  b.AddTo(desk, "Desk");
  BoxCollider& c = desk.Add<BoxCollider>();
  c.size = {1.4f, 0.8f, 0.7f};
  c.center = {0.f, 0.4f, 0.f};
  c.navMesh = NavMeshRole::Obstacle;

  SceneObject& machine = laptop.Object();
  machine.Place().SetParent(&desk.Place(), false);
  machine.Place().localPosition = {0.f, 0.785f, 0.05f};
  machine.Place().localRotation = Math::Identity;
  machine.SetLayer(StoreLayers::Interactable);
  ModelBuilder l;  // the base at the front, the lid behind it leaning back, the screen facing the front
  l.Add(Meshes::Box({0.46f, 0.022f, 0.32f}), k.steel, {0.f, 0.011f, 0.f});
  l.Add(Meshes::Box({0.4f, 0.002f, 0.14f}), k.darkMetal, {0.f, 0.023f, 0.04f});
  l.Add(Meshes::Box({0.46f, 0.3f, 0.014f}), k.steel, {0.f, 0.16f, -0.17f}, {-12.f, 0.f, 0.f});
  l.AddTo(machine, "Laptop");
  const TexturePtr screen = Paint("laptop screen", 256, 160, [](Painter& p) {
    p.Gradient(0, 0, 256, 160, Color::Hex(0x23b3a2), Color::Hex(0x1a6f9e));
    p.Text("minimart", 0, 8, 256, 40, 30, Color::White(), TextAlign::Center, true);
    const char* tabs[] = {"MARKET", "MANAGE"};
    for (int i = 0; i < 2; ++i) {
      p.RoundRect(28.f + 104.f * float(i), 60, 96, 34, 8, Color::Hex(0xffffff, 0.9f));
      p.Text(tabs[i], 28.f + 104.f * float(i), 60, 96, 34, 17, Color::Hex(0x1a6f9e), TextAlign::Center, true);
    }
    p.Text("Order products and furniture", 0, 110, 256, 30, 14, Color::White());
  });
  // on the lid's front face, tipped back with it
  SceneObject& panel = Picture(k, &machine, "MainPanel", {0.42f, 0.26f}, screen, {0.f, 0.162f, -0.161f}, {12.f, 180.f, 0.f}, true);
  laptop.MainPanel = &panel;
  BoxCollider& zone = machine.Add<BoxCollider>();
  zone.size = {0.5f, 0.34f, 0.36f};
  zone.center = {0.f, 0.15f, 0.f};
  // the close-up: straight at the screen from the desk's front
  SceneObject& cam = View(k, &machine, "LaptopCam", {0.f, 0.26f, 0.42f}, {10.f, 180.f, 0.f}, 40.f);
  cam.Get<FixedView>()->priority = 20;
  laptop.LaptopCam = &cam;
}

void BuildBackOffice(Kit& k, SceneObject& root, DeliveryManager& deliveries) {
  // the bin by the door, tagged for the boxes thrown at it
  SceneObject& bin = Block(k, &root, "Bin", {4.2f, 0.5f, -5.8f}, {0.8f, 1.0f, 0.8f}, nullptr);
  bin.SetTag("Bin");
  ModelBuilder b;
  const MaterialPtr green = Lit("bin", Color::Hex(0x2f8f4e), 0.3f);
  b.Add(Meshes::Box({0.8f, 0.9f, 0.8f}), green, {0.f, -0.05f, 0.f});
  b.Add(Meshes::Box({0.84f, 0.06f, 0.84f}), Lit("bin rim", Color::Hex(0x23703c), 0.3f), {0.f, 0.43f, 0.f});
  b.Add(Meshes::Box({0.7f, 0.01f, 0.7f}), Lit("bin inside", Color::Hex(0x14351f), 0.1f), {0.f, 0.39f, 0.f});
  b.AddTo(bin, "Bin");
  Picture(k, &bin, "Recycle", {0.4f, 0.4f}, Paint("recycle", 64, 64, [](Painter& p) {
    p.Fill(Color::Hex(0x2f8f4e));
    for (int i = 0; i < 3; ++i) {
      const float a = float(i) * 2.094f;
      p.Line({32 + 18 * std::cos(a), 32 + 18 * std::sin(a)}, {32 + 18 * std::cos(a + 1.6f), 32 + 18 * std::sin(a + 1.6f)}, 6, Color::White());
    }
  }), {0.f, 0.f, -0.405f}, Vec3(0.f));

  // the delivery point: a marked patch of floor inside the door
  SceneObject& point = k.s.Create("DeliveryPoint", &root);
  point.Place().localPosition = {2.6f, 0.6f, -5.2f};
  deliveries.SpawnPos = &point.Place();
  Picture(k, &root, "DeliveryMark", {2.f, 1.6f}, Paint("delivery mark", 128, 96, [](Painter& p) {
    p.Fill(Color::Hex(0xf2c230, 0.0f));
    p.RoundRect(4, 4, 120, 88, 8, Color::Hex(0xf2c230));
    p.RoundRect(12, 12, 104, 72, 4, Color::Hex(0xeeeae2));
    p.Text("DELIVERY", 12, 30, 104, 36, 20, Color::Hex(0x3a3a3a), TextAlign::Center, true);
  }), {2.6f, 0.006f, -5.2f}, {90.f, 0.f, 0.f});

  // the switch that opens and closes the shop, on the wall beside the door
  SceneObject& sw = k.s.Create("OpenClose", &root);
  sw.SetTag("OpenClose");
  sw.SetLayer(StoreLayers::Interactable);
  sw.Place().localPosition = {-1.6f, 1.4f, kFront + 0.03f};
  sw.Place().SetLocalEuler({0.f, 180.f, 0.f});
  ModelBuilder s;
  s.Add(Meshes::RoundedBox({0.34f, 0.44f, 0.05f}, 0.02f, 2), k.white, Vec3(0.f));
  s.Add(Meshes::Box({0.12f, 0.2f, 0.04f}), Lit("switch rocker", Color::Hex(0xd2322d), 0.5f), {0.f, 0.04f, -0.04f});
  s.AddTo(sw, "Switch");
  sw.Add<BoxCollider>().size = {0.36f, 0.46f, 0.12f};
  Picture(k, &sw, "Caption", {0.3f, 0.1f}, Paint("switch caption", 96, 32, [](Painter& p) {
    p.Fill(Color::White());
    p.Text("OPEN / CLOSE", 0, 0, 96, 32, 13, Color::Hex(0x333333), TextAlign::Center, true);
  }), {0.f, -0.15f, -0.027f}, Vec3(0.f));
}

// The television on the wall by the counter: its screen is its renderer's second material.
void BuildTelevision(Kit& k, SceneObject& root) {
  SceneObject& tv = k.s.Create("Television", &root);
  tv.Place().localPosition = {kLeft + 0.08f, 2.6f, -3.f};
  tv.Place().SetLocalEuler({0.f, -90.f, 0.f});  // facing into the store (+x)
  // a sheet of 4 x 8 frames: a product ad with a bouncing coin
  const TexturePtr sheet = Paint("tv sheet", 512, 512, [](Painter& p) {
    const char* words[] = {"FRESH", "DEALS", "EVERY", "DAY!"};
    for (int f = 0; f < 32; ++f) {
      const int col = f % 4, row = (f / 4 + 1) % 8;  // the order the television plays them in
      const float x = float(col) * 128.f, y = float(row) * 64.f;
      p.Gradient(x, y, 128, 64, Color::Hex(0x2d5fc4), Color::Hex(0x23b3a2));
      const float t = float(f) / 32.f;
      p.Text(words[(f / 8) % 4], x, y + 4, 128, 30, 24, Color::White(), TextAlign::Center, true);
      const float bounce = std::abs(std::sin(t * Math::Pi * 4.f));
      p.Circle({x + 20.f + 88.f * t, y + 54.f - 16.f * bounce}, 7.f, Color::Hex(0xf6c623));
    }
  });
  MaterialPtr screen = Textured("tv screen", sheet, 0.6f);
  screen->SetColor("_EmissionColor", Color::Hex(0x505050));
  screen->SetTextureScale("_MainTex", {0.25f, 0.125f});
  screen->GetTexture("_MainTex")->wrap = Texture::Wrap::Repeat;
  ModelBuilder b;
  b.Add(Meshes::Box({1.2f, 0.72f, 0.06f}), k.darkMetal, {0.f, 0.f, 0.03f});
  b.Add(Looks::Card({1.12f, 0.64f}), screen, {0.f, 0.f, -0.001f});
  b.AddTo(tv, "Television").castShadows = false;
  tv.Add<TV>();
}

void BuildLights(Kit& k, SceneObject& root, EnvironmentManager& clock) {
  SceneObject& sun = k.s.Create("Sun", &root);
  sun.Place().SetLocalEuler({52.f, 28.f, 0.f});
  Light& light = sun.Add<Light>();
  light.color = Color::Hex(0xfff1dc);
  light.intensity = 0.95f;
  clock.sun = &light;
  const Vec3 lamps[] = {{-6.f, 3.6f, -2.f}, {2.f, 3.6f, -2.f}, {-5.f, 3.6f, 3.f}, {5.f, 3.6f, 3.f}, {9.f, 3.6f, -4.f}, {-9.f, 3.6f, 1.f}};
  for (const Vec3& at : lamps) {
    SceneObject& o = k.s.Create("CeilingLight", &root);
    o.Place().localPosition = at;
    Light& l = o.Add<Light>();
    l.type = LightType::Point;
    l.color = Color::Hex(0xfff6e8);
    l.intensity = 0.22f;
    l.range = 8.f;
  }
  RenderSettings& rs = RenderSettings::Current();
  rs.ambientSky = Color::Hex(0xb4c4da);
  rs.ambientGround = Color::Hex(0x7a7064);
  rs.ambientIntensity = 0.72f;
  rs.skyTop = Color::Hex(0x3f7fd0);
  rs.skyHorizon = Color::Hex(0xcfe3f2);
  rs.fog = true;
  rs.fogColor = Color::Hex(0xcfe3f2);
  rs.fogStart = 40.f;
  rs.fogEnd = 140.f;
}

// The player (built by PlayerRig): the interactor on its first child, the eyes; the pet on its
// shoulder; the camera that follows the eyes. Its movement also passes through people, ghosts
// and the small things on the counter.
void DressPlayer(Kit& k, SceneObject& player) {
  Placement* eyes = player.Place().Child(0);
  PlayerInteractor& hands = eyes->Object().Add<PlayerInteractor>();
  ThirdPersonController& tpc = *player.Get<ThirdPersonController>();
  tpc.body.mask &= ~(LayerBit(StoreLayers::People) | LayerBit(StoreLayers::Ghost) | LayerBit(StoreLayers::Checkout));
  SceneObject& pet = PeopleModels::MakePet(k.s);
  DressInteractor(hands, pet, tpc);
  pet.Place().SetParent(&player.Place(), false);
  pet.Place().localPosition = {0.42f, 1.05f, -0.1f};

  SceneObject& cam = k.s.Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.Place().localPosition = eyes->Position();
  Camera& camera = cam.Add<Camera>();
  camera.followTarget = eyes;
  camera.farClipPlane = 160.f;
}
}  // namespace

void BuildStoreWorld(Scene& s, const StoreWorldParts& parts) {
  Kit k = MakeKit(s);
  SceneObject& world = s.Create("World");
  k.gatherStill = true;
  BuildStreet(k, world, parts.clock);
  JoinGathered(k, world);
  StoreManager& store = parts.store;
  SceneObject& building = s.Create("Store");
  store.storeAssets = &s.Create("StoreAssets", &building).Place();
  SceneObject& firstShelf = s.Create("FirstShelfTrans", &building);
  firstShelf.Place().localPosition = {-2.f, 0.f, 0.f};
  firstShelf.Place().SetLocalEuler({0.f, 180.f, 0.f});  // its front to the door
  store.FirstShelfTrans = &firstShelf.Place();
  SetBoxBounds(store);
  k.gatherStill = true;
  BuildShell(k, building);
  BuildFront(k, building, store);  // gathers up to its doors
  JoinGathered(k, building);
  BuildSections(k, building, store);
  // where furniture may stand: the open floor, clear of the walls and the closed sections
  Zone(k, &building, "FurniturePlacableArea", "FurniturePlacableArea", {0.f, 0.6f, (kFront + kBaysFrom) * 0.5f + 0.5f},
       {kRight - kLeft - 0.4f, 1.f, kBaysFrom - kFront - 1.4f});
  BuildCounter(k, building);
  BuildLaptopDesk(k, building, parts.laptop);
  BuildBackOffice(k, building, parts.deliveries);
  BuildTelevision(k, building);
  BuildLights(k, world, parts.clock);
  DressPlayer(k, parts.player);
}

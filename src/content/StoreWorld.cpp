#include "content/StoreWorld.h"

#include <algorithm>

#include "content/CheckoutCounter.h"
#include "content/FurnitureModels.h"
#include "content/Looks.h"
#include "content/PeopleModels.h"
#include "content/StoreAreas.h"
#include "content/StoreInteractables.h"
#include "content/StoreLayers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "player/PlayerInteractor.h"
#include "player/ThirdPersonController.h"
#include "store/StoreManager.h"

namespace StoreAreas {
using Looks::Lit;
using Looks::Paint;

namespace {
// Four square tiles set in grout, the diagonal pairs in shades `a` and `b`: size x size pixels.
TexturePtr FourTiles(const std::string& name, int size, const Color& grout, const Color& a, const Color& b) {
  return Paint(name, size, size, [=](Painter& p) {
    const float gap = float(size) / 64.f, half = float(size) * 0.5f, tile = half - 2.f * gap;
    p.Fill(grout);
    p.Rect(gap, gap, tile, tile, a);
    p.Rect(half + gap, half + gap, tile, tile, a);
    p.Rect(half + gap, gap, tile, tile, b);
    p.Rect(gap, half + gap, tile, tile, b);
  });
}
}  // namespace

StoreKit::StoreKit(Scene& scene) : SceneKit::Kit(scene) {
  floor = Looks::Tiled("store floor", FourTiles("store floor", 128, Color::Hex(0x8f8a80), Color::Hex(0xc9c3b6), Color::Hex(0xb8ae9c)),
                       {12.f, 10.f}, 0.35f);
  wall = Lit("store wall", Color::Hex(0xf3efe6), 0.05f);
  facade = Looks::Tiled("brick", Paint("brick", 128, 64, [](Painter& p) {
    p.Fill(Color::Hex(0xe6ddd0));
    for (int row = 0; row < 4; ++row)
      for (int col = -1; col < 3; ++col) {
        const float x = float(col) * 64.f + (row % 2 ? 32.f : 0.f);
        const Color c = (row + col) % 3 == 0   ? Color::Hex(0xc7553c)
                        : (row + col) % 3 == 1 ? Color::Hex(0xb94a34)
                                               : Color::Hex(0xcf6246);
        p.Rect(x + 2, float(row) * 16.f + 2, 60, 12, c);
      }
  }), {12.f, 8.f}, 0.05f);
  trim = Lit("front trim", Color::Hex(0x1f9e8f), 0.35f);
  pavement = Looks::Tiled("pavement", FourTiles("pavement", 64, Color::Hex(0x9c9a95), Color::Hex(0xc4c1ba), Color::Hex(0xbab7af)),
                          {60.f, 4.f}, 0.1f);
  road = Looks::Tiled("road", Paint("road", 128, 128, [](Painter& p) {
    p.Fill(Color::Hex(0x45474b));
    for (int i = 0; i < 40; ++i) p.Circle({float((i * 37) % 128), float((i * 71) % 128)}, 1.2f, Color::Hex(0x55575c));
    p.Rect(0, 61, 70, 6, Color::Hex(0xf2f2f2));
  }), {10.f, 1.f}, 0.15f);
  kerb = Lit("kerb", Color::Hex(0xd0cdc6), 0.1f);
  grass = Looks::Tiled("grass", Paint("grass", 64, 64, [](Painter& p) {
    p.Fill(Color::Hex(0x6fa84a));
    for (int i = 0; i < 60; ++i)
      p.Line({float((i * 23) % 64), float((i * 41) % 64)}, {float((i * 23) % 64) + 1, float((i * 41) % 64) - 3}, 1.f,
             Color::Hex(0x5b9440));
  }), {30.f, 20.f}, 0.05f);
  glass = Looks::Glass("window glass", Color::Hex(0xbfe3f2, 0.3f), 0.9f);
  // lit evenly from below by the room: drawn unlit, which also spares a third of the picture the
  // lighting work
  ceiling = std::make_shared<Material>("ceiling", Shader::Unlit);
  ceiling->SetColor(Color::Hex(0xd9d6cf));
  wood = Lit("counter wood", Color::Hex(0xb57a45), 0.3f);
  darkMetal = Lit("dark metal", Color::Hex(0x33383d), 0.5f);
  steel = Lit("steel", Color::Hex(0xb8bfc6), 0.7f);
  white = Lit("white plastic", Color::Hex(0xf7f7f7), 0.4f);
}
}  // namespace StoreAreas

namespace {
// The player (built by PlayerRig): the interactor on its first child, the eyes; the pet on its
// shoulder; the camera that follows the eyes. Its movement also passes through people, ghosts
// and the small things on the counter.
void DressPlayer(StoreAreas::StoreKit& k, SceneObject& player) {
  Placement* eyes = player.Place().Child(0);
  PlayerInteractor& hands = eyes->Object().Add<PlayerInteractor>();
  ThirdPersonController& tpc = *player.Get<ThirdPersonController>();
  tpc.body.mask &= ~(LayerBit(StoreLayers::People) | LayerBit(StoreLayers::Ghost) | LayerBit(StoreLayers::Checkout));
  SceneObject& pet = PeopleModels::MakePet(k.scene);
  DressInteractor(hands, pet, tpc);
  pet.Place().SetParent(&player.Place(), false);
  pet.Place().SetLocalPosition({0.42f, 1.05f, -0.1f});

  Camera& camera = SceneKit::MainCamera(k, eyes->Position());
  camera.followTarget = eyes;
  camera.farClipPlane = 160.f;
}
}  // namespace

namespace {
// What a saved layout may hold: as many pieces as the floor takes side by side (the smallest
// footprint over the floor's area, at most what the navigation carves), standing on the floor
// inside the walls; boxes anywhere on
// the street or in the store, as many as a busy store ever has lying about (one found outside
// the building is then put back at the delivery point, as any box that leaves it).
StoreManager::LayoutLimits LayoutLimitsOfThePlan() {
  using namespace StoreAreas;
  float footprint = 1e9f, narrowest = 1e9f;
  for (int kind = 0; kind < FurnitureModels::kKinds; ++kind) {
    const Vec3 size = FurnitureModels::LayoutOf(kind).size;
    footprint = std::min(footprint, size.x * size.z);
    narrowest = std::min({narrowest, size.x, size.z});
  }
  const float floorArea = (kRight - kLeft) * (kBack - kFront);
  return {.MaxBoxes = 300,
          // and no more than the navigation can carve round: people would walk through the rest
          .MaxFurniture = std::min(int(floorArea / footprint), NavMeshSettings{}.maxObstacles),
          .BoxesMin = {-kWorldHalfX, -5.f, kStreetZ - 15.f},
          .BoxesMax = {kWorldHalfX, 20.f, kBack + 5.f},
          .FurnitureMin = {kLeft, -0.5f, kFront},
          .FurnitureMax = {kRight, 0.5f, kBack},
          .MinFurnitureApart = 0.5f * narrowest,
          .MinBoxApart = 0.08f};  // under half the smallest box's smallest side
}
}  // namespace

void BuildStoreWorld(Scene& s, const StoreWorldParts& parts) {
  StoreAreas::StoreKit k(s);
  SceneObject& world = s.Create("World");
  k.gatherStill = true;
  StoreAreas::BuildStreet(k, world, parts.clock);
  JoinGathered(k, world);
  StoreManager& store = parts.store;
  SceneObject& building = s.Create("Store");
  store.storeAssets = &s.Create("StoreAssets", &building).Place();
  SceneObject& firstShelf = s.Create("FirstShelfTrans", &building);
  firstShelf.Place().SetLocalPosition({-2.f, 0.f, 0.f});
  firstShelf.Place().SetLocalEuler({0.f, 180.f, 0.f});  // its front to the door
  store.FirstShelfTrans = &firstShelf.Place();
  store.Limits = LayoutLimitsOfThePlan();
  SetBoxBounds(store);
  StoreAreas::BuildBuilding(k, building, store);
  CheckoutCounter::Dress(StoreAreas::BuildCounter(k, building), store);
  StoreAreas::BuildLaptopDesk(k, building, parts.laptop);
  StoreAreas::BuildBackOffice(k, building, parts.deliveries);
  StoreAreas::BuildTelevision(k, building);
  StoreAreas::BuildLights(k, world, parts.clock);
  DressPlayer(k, parts.player);
}

#include "content/FurnitureModels.h"

#include <array>
#include <map>
#include <tuple>

#include "content/Looks.h"
#include "content/SceneKit.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter.h"
#include "platform/ui/Widgets.h"

namespace FurnitureModels {
namespace {
using Looks::Lit;

constexpr float kShelfLevels[3] = {0.14f, 0.74f, 1.34f};  // tops of the shelf boards

const std::array<Layout, kKinds>& Layouts() {
  static const std::array<Layout, kKinds> all = [] {
    std::array<Layout, kKinds> l{};
    const Vec3 pick{0.96f, 0.5f, 0.44f};
    l[0] = {"Shelf", furnitureType::Shelf, {}, {{-0.5f, 0.f, 0.85f}, {0.5f, 0.f, 0.85f}}, {2.1f, 1.95f, 0.55f}};
    l[1] = {"Fridge", furnitureType::Fridge, {}, {{-0.5f, 0.f, 0.95f}, {0.5f, 0.f, 0.95f}}, {2.1f, 2.1f, 0.75f}};
    for (float y : kShelfLevels)
      for (float x : {-0.5f, 0.5f}) {
        l[0].portions.push_back({{x, y, 0.02f}, {0.f, -0.045f, 0.245f}, pick});
        l[1].portions.push_back({{x, y + 0.06f, 0.05f}, {0.f, -0.045f, 0.28f}, pick});
      }
    l[2] = {"Freezer", furnitureType::Freezer, {}, {{-0.5f, 0.f, 0.95f}, {0.5f, 0.f, 0.95f}}, {2.1f, 0.88f, 1.0f}};
    for (float z : {-0.22f, 0.22f})
      for (float x : {-0.5f, 0.5f})
        l[2].portions.push_back({{x, 0.3f, z}, {0.f, -0.15f, 0.505f - z}, {0.96f, 0.5f, 0.42f}});
    return l;
  }();
  return all;
}

MaterialPtr Metal() {
  static MaterialPtr m = Lit("shelf metal", Color::Hex(0xe9edf0), 0.45f);
  return m;
}
MaterialPtr Accent() {
  static MaterialPtr m = Lit("store teal", Color::Hex(0x1f9e8f), 0.35f);
  return m;
}

ModelBuilder::Model MakeShelf() {
  ModelBuilder b;
  const MaterialPtr metal = Metal(), accent = Accent();
  const MaterialPtr board = Lit("shelf board", Color::Hex(0xfafafa), 0.3f);
  const MaterialPtr pegs = Looks::Textured(
      "pegboard",
      Looks::Paint("pegboard", 64, 64, [](Painter& p) {
        p.Fill(Color::Hex(0xd9e1e6));
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 4; ++x) p.Circle({8.f + 16.f * x, 8.f + 16.f * y}, 2.2f, Color::Hex(0xa9b5bd));
      }),
      0.2f);
  pegs->SetTextureScale("_MainTex", {10.f, 9.f});
  b.Add(Meshes::Box({2.0f, 1.83f, 0.03f}), pegs, {0.f, 1.035f, -0.24f});  // from the base up: no slit for the sun
  for (float x : {-1.02f, 1.02f}) b.Add(Meshes::Box({0.05f, 1.95f, 0.55f}), accent, {x, 0.975f, 0.f});
  b.Add(Meshes::Box({2.0f, 0.12f, 0.5f}), accent, {0.f, 0.06f, 0.f});
  for (float y : kShelfLevels) {
    b.Add(Meshes::Box({2.0f, 0.025f, 0.5f}), board, {0.f, y - 0.0125f, 0.f});
    b.Add(Meshes::Box({2.0f, 0.05f, 0.012f}), metal, {0.f, y - 0.03f, 0.251f});  // the tag rail
  }
  b.Add(Meshes::Box({2.1f, 0.18f, 0.08f}), accent, {0.f, 1.9f, 0.22f});  // header
  // a top from the back board to the header: open, the sun shone through the gap between them
  // and drew a loose dark strip on the floor apart from the shelf's own shadow
  b.Add(Meshes::Box({2.0f, 0.03f, 0.5f}), accent, {0.f, 1.935f, 0.f});
  return b.Build("Shelf");
}

ModelBuilder::Model MakeFridge() {
  ModelBuilder b;
  const MaterialPtr shell = Lit("fridge shell", Color::Hex(0xf4f6f8), 0.4f);
  // the inside glows a little, as if lit by the strip under the canopy
  const MaterialPtr inside = Looks::Glowing("fridge inside", Color::Hex(0xdbe9f5), Color::Hex(0x2a3440));
  const MaterialPtr glass = Lit("fridge shelf", Color::Hex(0xc9d8e2), 0.7f);
  const MaterialPtr band = Looks::Glowing("fridge band", Color::Hex(0x2e7bd6), Color::Hex(0x0c2c5a));
  const MaterialPtr strip = Looks::Glowing("fridge light", Color::White(), Color::Hex(0xd8ecff));
  b.Add(Meshes::Box({2.1f, 2.1f, 0.05f}), shell, {0.f, 1.05f, -0.35f});
  for (float x : {-1.025f, 1.025f}) b.Add(Meshes::Box({0.05f, 2.1f, 0.75f}), shell, {x, 1.05f, 0.f});
  b.Add(Meshes::Box({2.0f, 1.85f, 0.02f}), inside, {0.f, 1.08f, -0.32f});
  b.Add(Meshes::Box({2.1f, 0.2f, 0.75f}), shell, {0.f, 0.1f, 0.f});
  // a little wider and deeper than the shell it caps, so no face of the two shares a plane
  b.Add(Meshes::Box({2.12f, 0.3f, 0.87f}), band, {0.f, 2.0f, 0.05f});
  b.Add(Meshes::Box({1.9f, 0.03f, 0.05f}), strip, {0.f, 1.84f, 0.3f});
  for (int i = 0; i < 3; ++i) {
    const float y = kShelfLevels[i] + 0.06f;
    b.Add(Meshes::Box({2.0f, 0.02f, 0.62f}), glass, {0.f, y - 0.01f, 0.f});
    b.Add(Meshes::Box({2.0f, 0.05f, 0.012f}), shell, {0.f, y - 0.03f, 0.31f});
  }
  return b.Build("Fridge");
}

ModelBuilder::Model MakeFreezer() {
  ModelBuilder b;
  const MaterialPtr shell = Lit("freezer shell", Color::Hex(0xf4f6f8), 0.4f);
  const MaterialPtr inside = Lit("freezer inside", Color::Hex(0xcfe3f2), 0.3f);
  const MaterialPtr band = Looks::Glowing("freezer band", Color::Hex(0x3aa0d8), Color::Hex(0x0a2a44));
  const MaterialPtr glass = Looks::Glass("freezer glass", Color::Hex(0xd6ecff, 0.22f));
  b.Add(Meshes::Box({2.1f, 0.3f, 1.0f}), shell, {0.f, 0.15f, 0.f});
  b.Add(Meshes::Box({2.0f, 0.02f, 0.9f}), inside, {0.f, 0.3f, 0.f});
  b.Add(Meshes::Box({2.1f, 0.58f, 0.05f}), shell, {0.f, 0.59f, -0.475f});
  for (float x : {-1.025f, 1.025f}) b.Add(Meshes::Box({0.05f, 0.58f, 1.0f}), shell, {x, 0.59f, 0.f});
  // the front is glass and the top open, so what the freezer holds is seen from the aisle, as in
  // the fridges; the band and the price tags run along the solid base below the glass
  b.Add(Meshes::Box({2.0f, 0.58f, 0.02f}), glass, {0.f, 0.59f, 0.48f});
  b.Add(Meshes::Box({2.1f, 0.03f, 0.06f}), shell, {0.f, 0.895f, 0.47f});
  b.Add(Meshes::Box({2.1f, 0.06f, 0.01f}), band, {0.f, 0.27f, 0.502f});
  return b.Build("Freezer");
}
}  // namespace

const Layout& LayoutOf(int kind) { return Layouts()[size_t(std::clamp(kind, 0, kKinds - 1))]; }

const ModelBuilder::Model& Body(int kind) {
  static const std::array<ModelBuilder::Model, kKinds> all = {MakeShelf(), MakeFridge(), MakeFreezer()};
  return all[size_t(std::clamp(kind, 0, kKinds - 1))];
}

std::vector<std::pair<Vec3, Vec3>> Solids(int kind) {
  const Layout& l = LayoutOf(kind);
  switch (l.storage) {
    case furnitureType::Shelf:
    case furnitureType::Fridge: {
      // the back and the sides; the portions' own zones fill the front
      const float depth = l.size.z;
      return {{{0.f, l.size.y * 0.5f, -depth * 0.5f + 0.06f}, {l.size.x, l.size.y, 0.12f}},
              {{-l.size.x * 0.5f + 0.03f, l.size.y * 0.5f, 0.f}, {0.06f, l.size.y, depth}},
              {{l.size.x * 0.5f - 0.03f, l.size.y * 0.5f, 0.f}, {0.06f, l.size.y, depth}},
              {{0.f, 0.06f, 0.f}, {l.size.x, 0.12f, depth}}};
    }
    default:
      return {{{0.f, 0.15f, 0.f}, {l.size.x, 0.3f, l.size.z}}};
  }
}

MaterialPtr BoxPrint(int kind) {
  static std::array<MaterialPtr, kKinds> prints;
  MaterialPtr& print = prints[size_t(std::clamp(kind, 0, kKinds - 1))];
  if (print) return print;
  const Layout& l = LayoutOf(kind);
  const TexturePtr picture = Looks::Paint(std::string("box print ") + l.name, 128, 128, [&](Painter& p) {
    p.Fill(Color::Hex(0xc89a62));
    const Color ink = Color::Hex(0x3a2a1a);
    p.RoundRect(14, 14, 100, 64, 6, Color::Hex(0xf2e6d2));
    if (l.storage == furnitureType::Freezer) {
      p.Rect(22, 40, 84, 30, ink);
      p.Rect(26, 44, 76, 8, Color::Hex(0x9fd3f2));
    } else {
      p.Rect(30, 20, 68, 54, ink);
      p.Rect(34, 24, 60, 46, l.storage == furnitureType::Fridge ? Color::Hex(0x9fd3f2) : Color::Hex(0xf2e6d2));
      for (float y : {37.f, 52.f}) p.Rect(34, y, 60, 4, ink);
    }
    p.Text(l.name, 4, 84, 120, 26, 22, ink, TextAlign::Center, true);
    p.Line({20, 122}, {20, 106}, 3, ink);
    p.Polygon({{13, 110}, {27, 110}, {20, 101}}, ink);
    p.Line({108, 122}, {108, 106}, 3, ink);
    p.Polygon({{101, 110}, {115, 110}, {108, 101}}, ink);
  });
  print = Looks::Textured(std::string("box print ") + l.name, picture, 0.1f);
  return print;
}

SceneObject& PriceTag(SceneKit::Kit& kit, SceneObject& portion, Vec3 at) {
  static const MeshPtr card = [] {
    // faces the aisle (+z): the card faces -z, so it is turned round
    auto m = std::make_shared<Mesh>();
    m->name = "PriceTagCard";
    m->Append(*Looks::Card(kPriceTagSize), glm::mat4_cast(Math::FromEuler({0.f, 180.f, 0.f})), 0);
    return m;
  }();
  // from a few steps away the price cannot be read: every far tag shares one picture of a tag,
  // so they are drawn together instead of each with its own text
  static const MaterialPtr far = Looks::Textured("far price tag", Looks::Paint("far price tag", 32, 12, [](Painter& p) {
                                                   p.Fill(Color::Hex(0xfff36b));
                                                   p.Rect(7.f, 3.f, 18.f, 6.f, Color::Hex(0x8a8236));
                                                 }), 0.1f);
  SceneObject& tag = SceneKit::TextCard(kit, &portion, "PriceTag",
                                        {.mesh = card,
                                         .at = at,
                                         .fontSize = 52.f,
                                         .bold = true,
                                         .width = 192,  // sharp enough to read from a step or two away
                                         .height = 72,
                                         .background = Color::Hex(0xfff36b),
                                         .ink = Color::Hex(0x1b1b1b)});
  MeshRenderer& r = *tag.Get<MeshRenderer>();
  r.lodMesh = card;
  r.lodMaterials = {far};
  r.lodDistance = 4.f;
  return tag;
}

std::shared_ptr<const AnimationClip> LidClip(bool opening, Vec3 size) {
  static std::map<std::pair<bool, std::array<float, 3>>, std::shared_ptr<const AnimationClip>> cache;
  auto& slot = cache[{opening, {size.x, size.y, size.z}}];
  if (slot) return slot;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = opening ? "Open" : "Close";
  clip->length = 0.5f;  // inside the box's 0.6 s lid wait
  const Vec3 shut{0.f}, leftOpen{0.f, 0.f, 115.f}, rightOpen{0.f, 0.f, -115.f};
  ClipTrack left{.target = "LidLeft"}, right{.target = "LidRight"};
  left.rotation = {{0.f, opening ? shut : leftOpen}, {0.5f, opening ? leftOpen : shut}};
  right.rotation = {{0.f, opening ? shut : rightOpen}, {0.5f, opening ? rightOpen : shut}};
  left.ease = right.ease = EasingCurve::EaseInOut();
  clip->tracks = {left, right};
  slot = clip;
  return slot;
}

void DressBox(Scene& scene, SceneObject& box, Vec3 size, MaterialPtr side) {
  static const MaterialPtr cardboard = Lit("cardboard", Color::Hex(0xc89a62), 0.12f);
  static const MaterialPtr inner = Lit("cardboard inside", Color::Hex(0xa87c48), 0.08f);
  static const MaterialPtr tape = Lit("parcel tape", Color::Hex(0xd9b98a), 0.6f);
  const float t = 0.012f;  // wall thickness
  // boxes of one size and print share their models, so a stack of them is drawn together
  using Key = std::tuple<float, float, float, const Material*>;
  static std::map<Key, std::array<ModelBuilder::Model, 3>> made;
  auto [at, fresh] = made.try_emplace(Key{size.x, size.y, size.z, side.get()});
  std::array<ModelBuilder::Model, 3>& models = at->second;  // the body, the left and the right flap
  if (fresh) {
    ModelBuilder body;
    body.Add(Meshes::Box({size.x, t, size.z}), inner, {0.f, t * 0.5f, 0.f});
    for (float z : {-1.f, 1.f}) body.Add(Meshes::Box({size.x, size.y, t}), cardboard, {0.f, size.y * 0.5f, z * (size.z - t) * 0.5f});
    for (float x : {-1.f, 1.f}) body.Add(Meshes::Box({t, size.y, size.z - 2 * t}), cardboard, {x * (size.x - t) * 0.5f, size.y * 0.5f, 0.f});
    if (side) {
      const Vec2 label{std::min(size.x * 0.5f, size.y * 0.9f), std::min(size.x * 0.5f, size.y * 0.9f)};
      body.Add(Looks::Card(label), side, {0.f, size.y * 0.5f, -size.z * 0.5f - 0.001f});
      body.Add(Looks::Card(label), side, {0.f, size.y * 0.5f, size.z * 0.5f + 0.001f}, {0.f, 180.f, 0.f});
    }
    models[0] = body.Build("Box");
    for (int s = 0; s < 2; ++s) {
      const float dir = s == 0 ? 1.f : -1.f;  // the left flap reaches towards +x from its hinge
      ModelBuilder lid;
      lid.Add(Meshes::Box({size.x * 0.5f, t, size.z}), cardboard, {dir * size.x * 0.25f, t * 0.5f, 0.f});
      lid.Add(Meshes::Box({0.05f, t * 0.3f, size.z * 1.004f}), tape, {dir * (size.x * 0.5f - 0.025f), t * 1.1f, 0.f});
      models[size_t(1 + s)] = lid.Build("Lid");
    }
  }
  AddMesh(box, models[0].mesh, models[0].materials);
  // the two flaps, hinged along the top of the long walls
  for (int s = 0; s < 2; ++s) {
    const float dir = s == 0 ? 1.f : -1.f;
    SceneObject& flap = scene.Create(s == 0 ? "LidLeft" : "LidRight", &box);
    flap.Place().SetLocalPosition({-dir * size.x * 0.5f, size.y, 0.f});
    AddMesh(flap, models[size_t(1 + s)].mesh, models[size_t(1 + s)].materials);
  }
  ClipPlayer& player = box.Add<ClipPlayer>();
  player.clips = {LidClip(true, size), LidClip(false, size)};
}

void DressGhost(SceneObject& look, int kind, bool green) {
  static const MaterialPtr ok = Looks::Glass("ghost green", Color::Hex(0x3ee06a, 0.42f), 0.3f);
  static const MaterialPtr no = Looks::Glass("ghost red", Color::Hex(0xf0443a, 0.42f), 0.3f);
  const ModelBuilder::Model& body = Body(kind);
  MeshRenderer& r = AddMesh(look, body.mesh, std::vector<MaterialPtr>(body.materials.size(), green ? ok : no));
  r.castShadows = false;
}
}  // namespace FurnitureModels

/*
 * Builds the shop's people, the pet, the paper bag and the payment card as scene objects out of
 * meshes and materials made in code. Meshes, materials and animator definitions are made on first
 * use and kept in static storage, so later objects share them and a further call adds mostly scene
 * objects and components. A person is one jointed mesh for the build, worn with a list of
 * materials in slot order and posed by empty pivot objects whose names the animation clips target.
 * The animator turns those pivots, the navigation agent moves the root, and clip events call back
 * into the customer's or the pet's own component. Slot order, part order and limb names are
 * therefore shared contracts: change one and its users must follow.
 */
#include "content/PeopleModels.h"

#include <array>
#include <map>
#include <memory>
#include <string>

#include "content/Looks.h"
#include "content/ContactShadow.h"
#include "content/StoreLayers.h"
#include "customers/CustomerAI.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimatorDefinition.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MaterialsFrom.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter.h"
#include "player/PetAudio.h"

namespace PeopleModels {
namespace {
using Looks::Lit;

// the body's material slots, in the order its parts are added
enum Slot { Skin, Shirt, Trousers, Hair, Shoes, Eyes, kSlots };

// Height drives nearly all other measures through one scale factor, but width and belly are used
// in metres as they stand: a taller person does not get broader shoulders unless width is raised
// too.
struct Build {
  float height;     // metres, head top
  float width;      // shoulders
  float belly;      // extra depth of the torso
  bool longHair;
  bool ponytail;
};
// Rows are indexed by look, as are the rows of kOutfits and the object names in MakePerson, so a
// new or moved row has to be moved in all three.
constexpr Build kBuilds[kLooks] = {
    {1.78f, 0.42f, 0.f, false, false},   // a man
    {1.68f, 0.36f, 0.f, true, false},    // a woman
    {1.72f, 0.42f, 0.06f, false, false}, // an older man
    {1.62f, 0.34f, 0.f, false, true},    // a young woman
};

// Colours as 0xRRGGBB. The eyes are missing here because all outfits use the same dark one, which
// OutfitMaterials appends last.
struct Outfit {
  unsigned skin, shirt, trousers, hair, shoes;
};
// First index the look, second the outfit set 0..2, the same number that indexes the Materials
// list filled in MakePerson.
constexpr Outfit kOutfits[kLooks][3] = {
    {{0xe8b996, 0x3a7bd5, 0x2f3a4f, 0x3b2a1e, 0x2a2a2a}, {0xb07a56, 0xe85d3a, 0x5a5f6a, 0x1b1410, 0x6b4a2e}, {0xf1cfb4, 0x49a35b, 0x3d3326, 0xa8732f, 0x333333}},
    {{0xf1cfb4, 0xd94f8c, 0x2f3a6f, 0x7a4a22, 0x8a2b2b}, {0x8d5a3b, 0xf2b63a, 0x36404f, 0x140f0c, 0x2a2a2a}, {0xe8b996, 0x6e58c8, 0x556b3f, 0xd9b36a, 0x553322}},
    {{0xe8b996, 0x8c6f4e, 0x3f4a3a, 0xc9c9c9, 0x3a2a1a}, {0xc48a62, 0x4f6f8f, 0x2a2a2a, 0xe0e0e0, 0x222222}, {0xf1cfb4, 0x9a3b3b, 0x4a4a52, 0xb5b5b5, 0x4a3020}},
    {{0xf1cfb4, 0x26b3a6, 0x3b3f6a, 0x2a1b12, 0xf0f0f0}, {0xb07a56, 0xf08a5a, 0x2a2f3a, 0x5a3420, 0x222222}, {0xe8b996, 0xf4d35e, 0x4a6fa5, 0xc98b3a, 0x7a2a4a}},
};

// The six materials in Slot order, made once for each look and set, so people dressed alike hold
// the same material objects and recolouring one would recolour them all. An empty cache entry
// means not made yet. Neither index is checked here: callers clamp them first.
std::vector<MaterialPtr> OutfitMaterials(int look, int set) {
  static std::array<std::array<std::vector<MaterialPtr>, 3>, kLooks> cache;
  std::vector<MaterialPtr>& m = cache[size_t(look)][size_t(set)];
  if (!m.empty()) return m;
  const Outfit& o = kOutfits[look][set];
  const std::string n = "person " + std::to_string(look) + "." + std::to_string(set) + " ";
  m = {Lit(n + "skin", Color::Hex(o.skin), 0.25f), Lit(n + "shirt", Color::Hex(o.shirt), 0.15f),
       Lit(n + "trousers", Color::Hex(o.trousers), 0.1f), Lit(n + "hair", Color::Hex(o.hair), 0.3f),
       Lit(n + "shoes", Color::Hex(o.shoes), 0.4f), Lit(n + "eyes", Color::Hex(0x1c1c1c), 0.8f)};
  return m;
}

// A figure is one jointed mesh (Mesh::parts): the body, then the limbs, each limb's pieces
// hanging from its own pivot, so a person draws as one renderer, each limb where its pose puts it.
enum Part { Torso, ArmL, ArmR, LegL, LegR, kParts };
// These names tie three things together: the pivots created in DressBody, the targets of the clip
// tracks and the arm lookups in MakePerson. A name changed only here would leave its limb unposed.
constexpr const char* kLimbNames[kParts] = {"Body", "ArmL", "ArmR", "LegL", "LegR"};

// What PartsOf works out once for a look. The measures are kept beside the meshes because the
// pivots, the hand and the bag anchor have to be placed to match them.
struct Parts {
  ModelBuilder::Model figure;
  // the same shapes in a few triangles, from kFarFrom on (the street seen from across the road),
  // in one submesh whose vertices pick their colour from the outfit's palette
  ModelBuilder::Model farFigure;
  float shoulderY, hipY, armLength;
  Vec3 pivots[kParts];  // of the limbs, from the person's feet
};
constexpr float kFarFrom = 6.f;  // metres

// The far look draws each part in one go: one material per outfit whose picture is a row of
// texels, one per slot, and the far meshes' vertices point at their slot's texel.
constexpr int kPalette = 8;  // texels, Skin..Shoes used
// Two outfits share a far material when their first five materials are the same objects, as the
// key is made of their ids, with 0 for a missing one. Eyes take no part, since the far figure has
// none. The colours are read only when the palette is made, so a later colour change in an outfit
// material does not reach it.
MaterialPtr FarLook(const std::vector<MaterialPtr>& outfit) {
  static std::map<std::vector<uint64_t>, MaterialPtr> cache;
  std::vector<uint64_t> key;
  for (int slot = 0; slot < Eyes; ++slot) key.push_back(size_t(slot) < outfit.size() && outfit[size_t(slot)] ? outfit[size_t(slot)]->Id() : 0);
  MaterialPtr& m = cache[key];
  if (m) return m;
  auto palette = std::make_shared<Texture>(kPalette, 1, "person far palette");
  // With nearest filtering a vertex shows exactly its slot's texel and no mix with the
  // neighbouring slot.
  palette->filter = Texture::Filter::Nearest;
  palette->wrap = Texture::Wrap::Clamp;
  palette->mipmaps = false;  // a mip level would blend the slots together
  palette->Fill(Color::White());
  // Texels 0 to 4 take the colours of Skin to Shoes. A slot without a material, and texels 5 to 7,
  // stay white.
  for (int slot = 0; slot < Eyes; ++slot)
    if (size_t(slot) < outfit.size() && outfit[size_t(slot)]) palette->SetPixel(slot, 0, outfit[size_t(slot)]->color());
  m = Looks::Textured("person far " + (outfit.empty() || !outfit[0] ? std::string() : outfit[0]->name), palette, 0.2f);
  return m;
}

// A copy of a part whose every vertex shows the palette's texel for `slot`.
MeshPtr InSlot(const MeshPtr& part, int slot) {
  auto m = std::make_shared<Mesh>();
  m->name = part->name;
  m->positions = part->positions;
  m->normals = part->normals;
  m->submeshes = part->submeshes;
  // Aims at the middle of the texel, clear of its borders: Shirt is slot 1, so u is 1.5 / 8 =
  // 0.1875. All vertices get the same point, which gives the part one flat colour.
  m->SetUVs(0, std::vector<Vec2>(part->positions.size(), Vec2((float(slot) + 0.5f) / float(kPalette), 0.5f)));
  m->RecalculateBounds();
  return m;
}

// The figure for one build, in the first outfit's materials (the outfit is then swapped).
const Parts& PartsOf(int look) {
  // Held by pointer and never replaced once set, so the reference handed out stays valid for the
  // rest of the run. The entry is filled only at the end, when both figures are complete.
  static std::array<std::unique_ptr<Parts>, kLooks> cache;
  std::unique_ptr<Parts>& slot = cache[size_t(look)];
  if (slot) return *slot;
  const Build& b = kBuilds[look];
  const std::vector<MaterialPtr> m = OutfitMaterials(look, 0);
  // The proportions are written for a person of 1.75 m and scaled by k. At 1.62 m k is about
  // 0.926, which puts the hips at 0.83 m and the shoulders at 1.33 m.
  const float k = b.height / 1.75f;
  auto parts = std::make_unique<Parts>();
  parts->hipY = 0.9f * k;
  parts->shoulderY = 1.44f * k;
  parts->armLength = 0.62f * k;
  parts->pivots[Torso] = Vec3(0.f);
  // The arm's radius is 0.05 k and its pivot lies 0.04 k outside the torso, so arm and torso
  // overlap by 0.01 k and no gap opens at the shoulder.
  parts->pivots[ArmL] = {-b.width * 0.5f - 0.04f * k, parts->shoulderY, 0.f};
  parts->pivots[ArmR] = {b.width * 0.5f + 0.04f * k, parts->shoulderY, 0.f};
  parts->pivots[LegL] = {-0.1f * k, parts->hipY, 0.f};
  parts->pivots[LegR] = {0.1f * k, parts->hipY, 0.f};
  // The hair's top comes out at headY + 0.03 k + 0.115 k * 0.8, which is height + 0.002 k, so the
  // figure really is about as tall as its build says.
  const float headY = b.height - 0.12f * k;
  const float armLength = parts->armLength, hipY = parts->hipY;
  // the body first: its materials come out in slot order, Skin..Eyes
  ModelBuilder figure;
  figure.Add(Meshes::Sphere(0.11f * k, 14, 10), m[Skin], {0.f, headY, 0.f}, Vec3(0.f), {0.92f, 1.05f, 1.f});
  figure.Add(Meshes::Cylinder(0.05f * k, 0.1f * k, 10), m[Skin], {0.f, headY - 0.14f * k, 0.f});
  // A belly thickens the torso mostly forwards: 0.06 m of extra depth adds 0.03 m on both sides,
  // and the shift of 0.018 m turns that into 0.048 m in front and 0.012 m behind.
  figure.Add(Meshes::RoundedBox({b.width, 0.56f * k, 0.22f * k + b.belly}, 0.07f * k, 2), m[Shirt],
             {0.f, hipY + 0.3f * k, b.belly * 0.3f});
  figure.Add(Meshes::RoundedBox({b.width * 0.86f, 0.16f * k, 0.21f * k}, 0.05f * k, 2), m[Trousers], {0.f, hipY, 0.f});
  figure.Add(Meshes::Sphere(0.115f * k, 14, 10), m[Hair], {0.f, headY + 0.03f * k, -0.01f * k}, Vec3(0.f), {0.95f, 0.8f, 1.02f});
  if (b.longHair) figure.Add(Meshes::RoundedBox({0.22f * k, 0.26f * k, 0.08f * k}, 0.03f * k, 2), m[Hair], {0.f, headY - 0.1f * k, -0.08f * k});
  if (b.ponytail) figure.Add(Meshes::Capsule(0.04f * k, 0.2f * k, 8, 2), m[Hair], {0.f, headY - 0.02f * k, -0.13f * k}, {30.f, 0.f, 0.f});
  // Borrowing the shoe material matches belt to shoes without another slot. It also keeps the slot
  // order: the shoes themselves come later with the legs, so without the belt the eyes would be
  // the first to use a material after the hair and would take the shoes' place.
  figure.Add(Meshes::Box({b.width * 0.87f, 0.025f * k, 0.215f * k}), m[Shoes], {0.f, hipY + 0.07f * k, 0.f});  // belt
  // The eyes sit at +z, which makes +z the front of a person; the shoes are pushed the same way.
  for (float x : {-0.04f, 0.04f}) figure.Add(Meshes::Sphere(0.014f * k, 6, 4), m[Eyes], {x * k, headY + 0.01f * k, 0.1f * k});
  for (Part arm : {ArmL, ArmR}) {  // hanging from the shoulder pivot
    figure.InPart(arm);
    // Limb pieces are placed relative to their pivot, not to the feet. The sleeve is centred half
    // its length below the shoulder, so that turning the pivot swings it from its upper end.
    figure.Add(Meshes::Capsule(0.05f * k, armLength - 0.06f * k, 8, 2), m[Shirt], {0.f, -(armLength - 0.06f * k) * 0.5f, 0.f});
    figure.Add(Meshes::Sphere(0.05f * k, 8, 6), m[Skin], {0.f, -armLength + 0.02f * k, 0.f});
  }
  for (Part leg : {LegL, LegR}) {  // hanging from the hip pivot
    figure.InPart(leg);
    figure.Add(Meshes::Capsule(0.075f * k, hipY - 0.04f * k, 8, 2), m[Trousers], {0.f, -(hipY - 0.04f * k) * 0.5f + 0.02f * k, 0.f});
    // The shoe is 0.07 k high and centred 0.035 k above the floor, so with the leg straight its
    // sole lies exactly at the person's origin.
    figure.Add(Meshes::RoundedBox({0.1f * k, 0.07f * k, 0.24f * k}, 0.03f * k, 2), m[Shoes], {0.f, -hipY + 0.035f * k, 0.04f * k});
  }
  parts->figure = figure.Build("person");
  // far off: no eyes, belt or hands, and coarse curves, all in the palette
  const MaterialPtr far = FarLook(m);
  ModelBuilder farFigure;
  // Stretched and lowered to stand in for the missing neck: its lower end comes to about 1.47 k,
  // just inside the torso, whose top is at 1.48 k. With the near head's shape it would float above
  // the shoulders.
  farFigure.Add(InSlot(Meshes::Sphere(0.11f * k, 6, 4), Skin), far, {0.f, headY - 0.02f * k, 0.f}, Vec3(0.f), {0.92f, 1.25f, 1.f});
  farFigure.Add(InSlot(Meshes::RoundedBox({b.width, 0.56f * k, 0.22f * k + b.belly}, 0.07f * k, 1), Shirt), far,
                {0.f, hipY + 0.3f * k, b.belly * 0.3f});
  farFigure.Add(InSlot(Meshes::Box({b.width * 0.86f, 0.16f * k, 0.21f * k}), Trousers), far, {0.f, hipY, 0.f});
  farFigure.Add(InSlot(Meshes::Sphere(0.115f * k, 6, 4), Hair), far, {0.f, headY + 0.03f * k, -0.01f * k}, Vec3(0.f), {0.95f, 0.8f, 1.02f});
  if (b.longHair) farFigure.Add(InSlot(Meshes::Box({0.22f * k, 0.26f * k, 0.08f * k}), Hair), far, {0.f, headY - 0.1f * k, -0.08f * k});
  if (b.ponytail) farFigure.Add(InSlot(Meshes::Capsule(0.04f * k, 0.2f * k, 6, 1), Hair), far, {0.f, headY - 0.02f * k, -0.13f * k}, {30.f, 0.f, 0.f});
  for (Part arm : {ArmL, ArmR}) {
    // The far limbs use the same part numbers as the near ones, so one list of joints poses both
    // figures and the switch between them does not change the pose.
    farFigure.InPart(arm);
    // The sleeve runs the full arm length here, covering the place of the hand that is left out.
    farFigure.Add(InSlot(Meshes::Capsule(0.05f * k, armLength, 6, 1), Shirt), far, {0.f, -armLength * 0.5f, 0.f});
  }
  for (Part leg : {LegL, LegR}) {
    farFigure.InPart(leg);
    farFigure.Add(InSlot(Meshes::Capsule(0.075f * k, hipY - 0.04f * k, 6, 1), Trousers), far, {0.f, -(hipY - 0.04f * k) * 0.5f + 0.02f * k, 0.f});
    farFigure.Add(InSlot(Meshes::Box({0.1f * k, 0.07f * k, 0.24f * k}), Shoes), far, {0.f, -hipY + 0.035f * k, 0.04f * k});
  }
  parts->farFigure = farFigure.Build("person far");
  slot = std::move(parts);
  return *slot;
}

// ---- poses --------------------------------------------------------------------------------------
ClipTrack Swing(const char* part, float length, float from, float to) {
  // Starts and ends on the same angle, so a looping clip has no jump where it wraps. With a length
  // of 0.9, from 24 and to -24, the leg is at 24 degrees at 0 s, -24 at 0.45 s and 24 again at 0.9
  // s.
  ClipTrack t{.target = part};
  t.rotation = {{0.f, {from, 0.f, 0.f}}, {length * 0.5f, {to, 0.f, 0.f}}, {length, {from, 0.f, 0.f}}};
  t.ease = EasingCurve::EaseInOut();
  return t;
}

ClipTrack Hold(const char* part, Vec3 euler) {
  // A single key keeps the part at one angle for the whole clip. The standing clips use it to
  // state that the legs are straight.
  ClipTrack t{.target = part};
  t.rotation = {{0.f, euler}};
  return t;
}

std::shared_ptr<const AnimatorDefinition> PersonAnimator() {
  static std::shared_ptr<const AnimatorDefinition> def = [] {
    auto clip = [](std::string name, float length, bool loop, std::vector<ClipTrack> tracks, std::vector<AnimationEvent> events = {}) {
      auto c = std::make_shared<AnimationClip>();
      c->name = std::move(name);
      c->length = length;
      c->loop = loop;
      c->tracks = std::move(tracks);
      c->events = std::move(events);
      return std::shared_ptr<const AnimationClip>(c);
    };
    // The definition is shared by all people, so an event cannot hold on to one customer: it looks
    // the component up on the object being animated, and does nothing where there is none.
    const auto onPerson = [](void (CustomerAI::*step)()) {
      return [step](SceneObject& o) {
        if (CustomerAI* ai = o.Get<CustomerAI>()) (ai->*step)();
      };
    };
    // Both walks use this cycle, so picking up a bag does not change the rhythm of the steps.
    // Opposite legs, and the arm and leg of one side, swing against each other.
    const float step = 0.9f;
    auto idle = clip("Idle", 2.f, true, {Swing("ArmL", 2.f, 3.f, 5.f), Swing("ArmR", 2.f, 3.f, 5.f), Hold("LegL", Vec3(0.f)), Hold("LegR", Vec3(0.f))});
    auto walk = clip("Walk", step, true, {Swing("LegL", step, 24.f, -24.f), Swing("LegR", step, -24.f, 24.f), Swing("ArmL", step, -20.f, 20.f),
                                          Swing("ArmR", step, 20.f, -20.f)});
    auto bag = clip("WalkWithBag", step, true, {Swing("LegL", step, 24.f, -24.f), Swing("LegR", step, -24.f, 24.f),
                                               Hold("ArmL", {-10.f, 0.f, 6.f}), Swing("ArmR", step, 20.f, -20.f)});
    ClipTrack reach{.target = "ArmR"};
    // A negative x angle brings a hanging arm to the front. It is fully out from 0.45 s to 0.65 s;
    // the GrabProduct event below is timed to the first of these keys, so move the two together.
    reach.rotation = {{0.f, Vec3(0.f)}, {0.45f, {-80.f, 0.f, 0.f}}, {0.65f, {-80.f, 0.f, 0.f}}, {1.1f, Vec3(0.f)}};
    reach.ease = EasingCurve::EaseInOut();
    // the hand closes on the product (or the bag) at full reach; the clip's end lets it go on
    auto pick = clip("Pick", 1.1f, false, {reach, Hold("LegL", Vec3(0.f)), Hold("LegR", Vec3(0.f))},
                     {{0.45f, "GrabProduct", onPerson(&CustomerAI::GrabProduct)},
                      {1.1f, "AnimationComplete", onPerson(&CustomerAI::AnimationComplete)}});
    ClipTrack hand{.target = "ArmR"};
    // The key at 0.5 s and the CardReady event share their time and have to be changed together.
    hand.rotation = {{0.f, Vec3(0.f)}, {0.5f, {-62.f, 0.f, -8.f}}, {0.7f, {-62.f, 0.f, -8.f}}, {1.2f, Vec3(0.f)}};
    hand.ease = EasingCurve::EaseInOut();
    // the arm reaches the cashier at 0.5 s and holds there while "Speed" is 0
    auto pay = clip("Pay", 1.2f, false, {hand, Hold("LegL", Vec3(0.f)), Hold("LegR", Vec3(0.f))},
                    {{0.5f, "CardReady", onPerson(&CustomerAI::CardReady)}});

    auto d = std::make_shared<AnimatorDefinition>();
    using P = AnimatorParameterType;
    using C = AnimatorCondition::Mode;
    // "Speed" starts at 1 so that Pay runs at its normal pace until something sets the parameter.
    d->parameters = {{"Male", P::Trigger}, {"Walk", P::Bool}, {"WalkWithBag", P::Bool}, {"Pick", P::Trigger},
                     {"Pay", P::Trigger},  {"Speed", P::Float, 1.f}};
    // Only Pay names "Speed" as its multiplier, so setting it to 0 freezes the held-out arm and
    // leaves the other clips running. It has to be raised again before the clip can reach its end,
    // which the transition back to Idle waits for.
    d->states = {{"Idle", idle}, {"Walk", walk}, {"WalkWithBag", bag}, {"Pick", pick}, {"Pay", pay, 1.f, "Speed"}};
    d->entryState = "Idle";
    // Transitions without a from state are not tied to one, so picking, paying and carrying can
    // start from standing or from walking. Pick and Pay return without a condition, after the
    // whole clip has played (exitTime 1).
    d->transitions = {
        {.to = "Pick", .conditions = {{"Pick", C::If}}},
        {.to = "Pay", .conditions = {{"Pay", C::If}}},
        {.to = "WalkWithBag", .conditions = {{"WalkWithBag", C::If}}},
        {.from = "Idle", .to = "Walk", .conditions = {{"Walk", C::If}}},
        {.from = "Walk", .to = "Idle", .conditions = {{"Walk", C::IfNot}}},
        {.from = "WalkWithBag", .to = "Idle", .conditions = {{"WalkWithBag", C::IfNot}}},
        {.from = "Pick", .to = "Idle", .exitTime = 1.f},
        {.from = "Pay", .to = "Idle", .exitTime = 1.f},
    };
    return std::shared_ptr<const AnimatorDefinition>(d);
  }();
  return def;
}

// The body and its limbs under `root` (the limbs as pivots the animator turns, drawn with the
// body); returns the body renderer.
MeshRenderer& DressBody(Scene& scene, SceneObject& root, int look, const std::vector<MaterialPtr>& outfit) {
  const Parts& p = PartsOf(look);
  SceneObject& body = scene.Create(kLimbNames[Torso], &root);
  // The outfit replaces the materials the figure was built with, one for one, so it must hold all
  // six in Slot order; otherwise colours land on the wrong parts.
  MeshRenderer& dressed = AddMesh(body, p.figure.mesh, outfit);
  // Joints are added in Part order from ArmL on, matching the numbers given to InPart. The torso
  // has no pivot and stays with the body. The renderer keeps plain pointers to the pivots, which
  // hang under the same root as the body.
  for (int limb = ArmL; limb < kParts; ++limb) {
    SceneObject& pivot = scene.Create(kLimbNames[limb], &root);
    pivot.Place().SetLocalPosition(p.pivots[limb]);
    dressed.joints.push_back(&pivot.Place());
  }
  // the far look wears the outfit's palette, and follows the outfit when it changes
  dressed.lodMesh = p.farFigure.mesh;
  dressed.lodMaterials = {FarLook(outfit)};
  dressed.lodDistance = kFarFrom;
  MaterialsFrom& follow = body.Add<MaterialsFrom>();
  follow.source = &dressed;
  // Runs FarLook on the materials now worn; its cache means that going back to an earlier outfit
  // makes no new palette.
  follow.lodFrom = [](const std::vector<MaterialPtr>& worn) { return std::vector<MaterialPtr>{FarLook(worn)}; };
  return dressed;
}

// A walking body the physics sees: triggers notice it, the navigation moves it.
void AddWalker(SceneObject& root, float height) {
  CapsuleCollider& capsule = root.Add<CapsuleCollider>();
  capsule.SetRadius(0.25f);
  capsule.SetHeight(height);
  // Half the height up puts the capsule's lower end at the feet: for 1.78 m the centre is at 0.89
  // m.
  capsule.SetCenter({0.f, height * 0.5f, 0.f});
  RigidBody& body = root.Add<RigidBody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
}
}  // namespace

// Out-of-range numbers are pulled to the nearest valid one: set 5 gives set 2, and a negative look
// gives look 0.
std::vector<MaterialPtr> Outfit(int look, int set) { return OutfitMaterials(std::clamp(look, 0, kLooks - 1), std::clamp(set, 0, 2)); }

SceneObject& MakePerson(Scene& scene, int look) {
  static const char* kNames[kLooks] = {"Shopper", "Stroller", "Gentleman", "Student"};
  // Everything below indexes fixed arrays by look without a further check, so this has to come
  // first.
  look = std::clamp(look, 0, kLooks - 1);
  SceneObject& person = scene.Create(kNames[look]);
  person.SetTag("Customer");
  person.SetLayer(StoreLayers::People);
  CustomerAI& ai = person.Add<CustomerAI>();
  // All three outfits are handed over, while the body starts in set 0; changing clothes is then
  // only a change of the renderer's materials.
  for (int set = 0; set < 3; ++set) ai.Materials.push_back({OutfitMaterials(look, set)});
  ai._renderer = &DressBody(scene, person, look, OutfitMaterials(look, 0));
  const Parts& parts = PartsOf(look);
  // Found by name among the pivots DressBody has just made, and used without a null check, so the
  // body must be dressed before this point.
  Placement* armR = person.Place().Find("ArmR");
  Placement* armL = person.Place().Find("ArmL");
  // A child of the arm, so whatever is held follows the reach. It sits at the arm's end, a little
  // to the front.
  SceneObject& hand = scene.Create("Hand", &armR->Object());
  hand.Place().SetLocalPosition({0.f, -parts.armLength, 0.05f});
  ai.HandTransform = &hand.Place();
  SceneObject& bagAt = scene.Create("BagAnchor", &armL->Object());
  bagAt.Place().SetLocalPosition({0.f, -parts.armLength, 0.f});
  ai.BagTrans = &bagAt.Place();
  ai.BagParent = armL;
  ai.BagParentIdleRot = Vec3(0.f);
  // The same angles as the left arm's pose in the WalkWithBag clip; keep the two equal, or the arm
  // changes angle between the two.
  ai.BagParentPickRot = {-10.f, 0.f, 6.f};
  // Looked up when the person is made, so the "card" and "cash" templates have to be registered
  // before that.
  ai.CardPrefab = Templates::Find("card");
  ai.CashPrefab = Templates::Find("cash");
  AnimationController& animator = person.Add<AnimationController>();
  animator.definition = PersonAnimator();
  ai.My_Animator = &animator;
  NavAgent& agent = person.Add<NavAgent>();
  // Matched to the walk clip: 1.6 m/s over a 0.9 s cycle is 1.44 m, and legs of about 0.9 m
  // swinging 24 degrees each way cover 4 * 0.9 * sin 24, about 1.46 m. Changing the speed or the
  // swing alone makes the feet slide.
  agent.speed = 1.6f;
  agent.radius = 0.3f;
  agent.height = kBuilds[look].height;
  ai.My_NMA = &agent;
  AddWalker(person, kBuilds[look].height);
  ContactShadow::Add(scene, person, 0.38f);
  return person;
}

SceneObject& MakeBag(Scene& scene) {
  static const ModelBuilder::Model model = [] {
    const MaterialPtr paper = Lit("paper bag", Color::Hex(0xd8b27a), 0.1f);
    const MaterialPtr print = Looks::Textured("bag print", Looks::Paint("bag print", 64, 64, [](Painter& p) {
      p.Fill(Color::Hex(0xd8b27a));
      p.Circle({32, 30}, 20, Color::Hex(0x1f9e8f));
      p.Text("mm", 12, 18, 40, 24, 20, Color::White(), TextAlign::Center, true);
    }), 0.1f);
    ModelBuilder b;
    b.Add(Meshes::Box({0.3f, 0.34f, 0.16f}), paper, {0.f, 0.17f, 0.f});
    // The print stands 1 mm off the paper, whose face is at 0.08, so the two do not flicker
    // through each other. A card faces -z, so the one on the +z side is turned by 180 degrees.
    b.Add(Looks::Card({0.2f, 0.2f}), print, {0.f, 0.18f, -0.081f});
    b.Add(Looks::Card({0.2f, 0.2f}), print, {0.f, 0.18f, 0.081f}, {0.f, 180.f, 0.f});
    for (float x : {-0.07f, 0.07f}) b.Add(Meshes::Box({0.015f, 0.1f, 0.012f}), paper, {x, 0.38f, 0.f}, {0.f, 0.f, x > 0 ? -20.f : 20.f});
    b.Add(Meshes::Box({0.16f, 0.015f, 0.012f}), paper, {0.f, 0.43f, 0.f});
    return b.Build("Bag");
  }();
  SceneObject& bag = scene.Create("Bag");
  bag.SetTag("Bag");
  AddMesh(bag, model.mesh, model.materials);
  return bag;
}

SceneObject& MakeCard(Scene& scene) {
  static const ModelBuilder::Model model = [] {
    const MaterialPtr face = Looks::Textured("payment card", Looks::Paint("payment card", 128, 80, [](Painter& p) {
      p.Gradient(0, 0, 128, 80, Color::Hex(0x2d5fc4), Color::Hex(0x6a3fb8));
      p.RoundRect(12, 26, 22, 16, 3, Color::Hex(0xe8c65a));
      p.Text("1234  5678  9012", 8, 48, 112, 16, 11, Color::White(), TextAlign::Left, true);
      p.Circle({104, 18}, 9, Color::Hex(0xf05a3a, 0.9f));
      p.Circle({114, 18}, 9, Color::Hex(0xf2b63a, 0.9f));
    }), 0.6f);
    ModelBuilder b;
    b.Add(Meshes::RoundedBox({0.086f, 0.054f, 0.002f}, 0.001f, 1), Lit("card edge", Color::Hex(0x2d5fc4), 0.6f));
    // Half the card's thickness is 0.001, so the picture lies 0.2 mm in front of it.
    b.Add(Looks::Card({0.084f, 0.052f}), face, {0.f, 0.f, -0.0012f});
    return b.Build("Card");
  }();
  SceneObject& card = scene.Create("Card");
  card.SetTag("Card");
  card.SetLayer(StoreLayers::Checkout);
  AddMesh(card, model.mesh, model.materials);
  BoxCollider& zone = card.Add<BoxCollider>();
  // Larger than the visible card of 0.086 by 0.054 m, so that such a small thing is easier to hit.
  zone.SetSize({0.12f, 0.08f, 0.03f});
  zone.SetEnabled(false);  // the cashier can tap it once it is held out
  // Made hidden. Showing the card and enabling its zone are separate steps, and it can be tapped
  // only after both.
  card.SetActive(false);
  return card;
}

// The pet's poses: perched, flapping while the player moves (each flap sounds its wings), and
// leaning into the player's turns.
std::shared_ptr<const AnimatorDefinition> PetAnimator() {
  static std::shared_ptr<const AnimatorDefinition> def = [] {
    auto clip = [](std::string name, float length, std::vector<ClipTrack> tracks) {
      auto c = std::make_shared<AnimationClip>();
      c->name = std::move(name);
      c->length = length;
      c->loop = true;
      c->tracks = std::move(tracks);
      return c;
    };
    // The right wing takes the left one's angles negated, which mirrors the beat. The body's own
    // track must stay last in the list, because lean below replaces the last entry.
    auto wings = [](float length, float from, float to) {
      ClipTrack l{.target = "WingL"}, r{.target = "WingR"};
      l.rotation = {{0.f, {0.f, 0.f, from}}, {length * 0.5f, {0.f, 0.f, to}}, {length, {0.f, 0.f, from}}};
      r.rotation = {{0.f, {0.f, 0.f, -from}}, {length * 0.5f, {0.f, 0.f, -to}}, {length, {0.f, 0.f, -from}}};
      l.ease = r.ease = EasingCurve::EaseInOut();
      return std::vector<ClipTrack>{l, r, Hold("", Vec3(0.f))};  // upright unless leaning
    };
    auto perch = clip("Perch", 2.f, wings(2.f, 0.f, 6.f));
    auto flap = clip("Flap", 0.42f, wings(0.42f, -10.f, 70.f));
    // Fires at the start of each loop. The WingFlap sound is also 0.42 s long, so one playing
    // fills one loop; a change in either length would overlap the sounds or leave gaps.
    flap->events = {{.time = 0.f, .name = "wings", .call = [](SceneObject& pet) {
                       if (PetAudio* audio = pet.Get<PetAudio>()) audio->PlaySound();
                     }}};
    auto lean = [&](const char* name, float roll) {
      std::vector<ClipTrack> tracks = wings(0.6f, 5.f, 15.f);
      tracks.back() = Hold("", {0.f, 0.f, roll});
      return clip(name, 0.6f, tracks);
    };
    auto d = std::make_shared<AnimatorDefinition>();
    using P = AnimatorParameterType;
    using C = AnimatorCondition::Mode;
    d->parameters = {{"Move", P::Bool}, {"Right", P::Bool}, {"Left", P::Bool}};
    d->states = {{"Perch", perch}, {"Flap", flap}, {"LeanRight", lean("LeanRight", -14.f)}, {"LeanLeft", lean("LeanLeft", 14.f)}};
    d->entryState = "Perch";
    // Leaning starts only from Perch, so a turn made while "Move" is set goes on flapping. Going
    // from one lean to the other passes through Perch.
    d->transitions = {
        {.to = "Flap", .conditions = {{"Move", C::If}}},
        {.from = "Flap", .to = "Perch", .conditions = {{"Move", C::IfNot}}},
        {.from = "Perch", .to = "LeanRight", .conditions = {{"Right", C::If}}},
        {.from = "Perch", .to = "LeanLeft", .conditions = {{"Left", C::If}}},
        {.from = "LeanRight", .to = "Perch", .conditions = {{"Right", C::IfNot}}},
        {.from = "LeanLeft", .to = "Perch", .conditions = {{"Left", C::IfNot}}},
    };
    return std::shared_ptr<const AnimatorDefinition>(d);
  }();
  return def;
}

SceneObject& MakePet(Scene& scene) {
  static const ModelBuilder::Model model = [] {
    const MaterialPtr feathers = Lit("bird feathers", Color::Hex(0x3fb8e8), 0.35f);
    const MaterialPtr belly = Lit("bird belly", Color::Hex(0xf6e27a), 0.3f);
    const MaterialPtr beak = Lit("bird beak", Color::Hex(0xf29a2e), 0.5f);
    const MaterialPtr eye = Lit("bird eye", Color::Hex(0x111111), 0.9f);
    ModelBuilder b;
    b.Add(Meshes::Sphere(0.07f, 12, 8), feathers, {0.f, 0.08f, 0.f}, Vec3(0.f), {0.9f, 1.f, 1.2f});
    b.Add(Meshes::Sphere(0.05f, 10, 8), belly, {0.f, 0.07f, 0.035f}, Vec3(0.f), {0.9f, 1.f, 0.8f});
    b.Add(Meshes::Sphere(0.048f, 12, 8), feathers, {0.f, 0.17f, 0.03f});
    b.Add(Meshes::Capsule(0.012f, 0.045f, 6, 2), beak, {0.f, 0.165f, 0.085f}, {90.f, 0.f, 0.f});
    for (float x : {-0.022f, 0.022f}) b.Add(Meshes::Sphere(0.008f, 6, 4), eye, {x, 0.18f, 0.07f});
    b.Add(Meshes::Box({0.05f, 0.012f, 0.09f}), feathers, {0.f, 0.06f, -0.1f}, {-25.f, 0.f, 0.f});
    return b.Build("Pet body");
  }();
  static const ModelBuilder::Model wing = [] {
    ModelBuilder b;
    b.Add(Meshes::RoundedBox({0.012f, 0.06f, 0.11f}, 0.005f, 1), Lit("bird wing", Color::Hex(0x2a8fc4), 0.35f), {0.f, -0.02f, -0.01f});
    return b.Build("Pet wing");
  }();
  SceneObject& pet = scene.Create("Pet");
  AddMesh(pet, model.mesh, model.materials);
  for (float side : {-1.f, 1.f}) {
    // The names are the targets of the wing tracks in PetAnimator, with the left wing on the -x
    // side. Both wings share one mesh, which hangs slightly below its pivot.
    SceneObject& w = scene.Create(side < 0 ? "WingL" : "WingR", &pet);
    w.Place().SetLocalPosition({side * 0.065f, 0.1f, 0.f});
    // a beating wing's shadow is a flicker of a few pixels; left out, the sun's map stays as it is
    // while the bird flaps
    AddMesh(w, wing.mesh, wing.materials).castShadows = false;
  }
  SoundSource& voice = pet.Add<SoundSource>();
  voice.group = "Effects";
  voice.volume = 0.5f;
  pet.Add<AnimationController>().definition = PetAnimator();
  PetAudio& audio = pet.Add<PetAudio>();  // after its voice and animator: it takes them when created
  // Without a registered "WingFlap" the list is left alone, so RegisterGameSounds has to run
  // before the pet is made for it to get its sound.
  if (auto flap = AudioClips::Find("WingFlap")) audio.WingClips = {flap};
  return pet;
}

// The grandfather's: standing until his trigger "Walk" sends him walking, "Stop" back to standing.
std::shared_ptr<const AnimatorDefinition> GrandfatherAnimator() {
  static std::shared_ptr<const AnimatorDefinition> def = [] {
    const AnimatorDefinition& person = *PersonAnimator();
    auto d = std::make_shared<AnimatorDefinition>();
    using P = AnimatorParameterType;
    using C = AnimatorCondition::Mode;
    d->parameters = {{"Walk", P::Trigger}, {"Stop", P::Trigger}};
    // Takes over the customers' own standing and walking states, clips included, so a change to
    // those clips shows here too. They are picked by name: one renamed in PersonAnimator would
    // silently be missing. These two clips carry no events, so no customer component is needed.
    for (const AnimatorState& s : person.states)
      if (s.name == "Idle" || s.name == "Walk") d->states.push_back(s);
    d->entryState = "Idle";
    // "Walk" is a trigger here but a lasting bool for customers, so letting go of it does not stop
    // him; only "Stop" does.
    d->transitions = {{.from = "Idle", .to = "Walk", .conditions = {{"Walk", C::If}}},
                      {.from = "Walk", .to = "Idle", .conditions = {{"Stop", C::If}}}};
    return std::shared_ptr<const AnimatorDefinition>(d);
  }();
  return def;
}

SceneObject& MakeGrandfather(Scene& scene) {
  constexpr int kLook = 2;  // the older man's build, in a cardigan of his own
  // Passed to DressBody as it is, so the entries must keep Slot order: skin, shirt, trousers,
  // hair, shoes, eyes.
  static const std::vector<MaterialPtr> outfit = {
      Lit("grandfather skin", Color::Hex(0xe3b08c), 0.25f), Lit("grandfather cardigan", Color::Hex(0x7a4f8c), 0.15f),
      Lit("grandfather trousers", Color::Hex(0x5a4a3a), 0.1f), Lit("grandfather hair", Color::Hex(0xf0f0f0), 0.3f),
      Lit("grandfather shoes", Color::Hex(0x2a1a10), 0.4f),    Lit("grandfather eyes", Color::Hex(0x1c1c1c), 0.8f)};
  SceneObject& man = scene.Create("Grandfather");
  man.SetTag("Grandfather");
  man.SetLayer(StoreLayers::People);
  DressBody(scene, man, kLook, outfit);
  AnimationController& animator = man.Add<AnimationController>();
  animator.definition = GrandfatherAnimator();
  NavAgent& agent = man.Add<NavAgent>();
  agent.speed = 1.2f;
  AddWalker(man, kBuilds[kLook].height);
  return man;
}
}  // namespace PeopleModels

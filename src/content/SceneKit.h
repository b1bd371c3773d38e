#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Procedural.h"
#include "platform/render/Texture.h"
#include "platform/ui/Widgets.h"

class Camera;
class Light;
class MeshRenderer;
class Placement;
class Scene;
class SceneObject;

// The scene kit: the few shapes every 3D scene of the game is built from. Each helper creates
// one named object under `parent` (nullptr: at the scene's root), placed in the parent's space
// (metres; Euler degrees as platform/math has them), and returns it for more to be added.
namespace SceneKit {

// One scene being built. While gatherStill is on, every visual made is taken as one that never
// moves, changes or hides: JoinGathered then joins them with the others of their material.
struct Kit {
  explicit Kit(Scene& scene) : scene(scene) {}
  Scene& scene;
  bool gatherStill = false;
  std::vector<MeshRenderer*> still;
};
void JoinGathered(Kit& kit, SceneObject& holder);  // joins what was gathered under holder; gathering stops

// ---- visuals
// A mesh drawn with one material.
struct VisualDef {
  MeshPtr mesh = nullptr;
  MaterialPtr material = nullptr;
  Vec3 at{0.f};
  Vec3 euler{0.f};
  bool shadows = true;  // casts shadows
};
SceneObject& Visual(Kit& kit, SceneObject* parent, const std::string& name, const VisualDef& def);

// A flat picture on a wall or a stand, facing -z of its placement.
struct PictureDef {
  Vec2 size{1.f};  // metres
  TexturePtr picture = nullptr;
  Vec3 at{0.f};
  Vec3 euler{0.f};
  bool glowing = false;  // lit a little from within, readable in the shade
};
SceneObject& Picture(Kit& kit, SceneObject* parent, const std::string& name, const PictureDef& def);

void NoShadows(SceneObject& object);  // the object and everything under it casts none

// A lit card whose face shows a text (a key, a screen's line, a caption, a price tag), facing -z
// of its placement. The object's TextLabel holds the text; its
// TextSurface paints it into a picture of the card's own whenever it changes.
struct TextCardDef {
  Vec2 size{0.1f};                 // of the card, metres
  MeshPtr mesh = nullptr;          // none: a flat card of `size`
  Vec3 at{0.f};
  Vec3 euler{0.f};
  Color tint = Color::White();     // of the card's material, over the painted face
  float gloss = 0.1f;
  bool shadows = false;            // a face that lies flat on a thing may shade it a little
  std::string text{};
  float fontSize = 24.f;           // pixels of the face's picture; shrunk to fit its height
  bool bold = false;
  TextAlign align = TextAlign::Center;
  int width = 128, height = 64;    // pixels of the face's picture [Limit: 8..1024]
  float margin = 4.f;              // pixels kept clear round the text
  Color background = Color::White();
  Color ink = Color::Hex(0x1a1a1a);
};
SceneObject& TextCard(Kit& kit, SceneObject* parent, const std::string& name, const TextCardDef& def);

// ---- physical
// A box that stands in the way (walls and counters keep walkers off) or carries walkers (floors).
struct BlockDef {
  Vec3 centre{0.f};
  Vec3 size{1.f};        // of the collider, metres
  MaterialPtr material = nullptr;  // none: an invisible blocker
  MeshPtr mesh = nullptr;          // none: a box of `size`
  Vec3 euler{0.f};
  NavMeshRole role = NavMeshRole::Obstacle;
  bool shadows = true;   // what is walked on lies under everything else: nothing to shade
};
SceneObject& Block(Kit& kit, SceneObject* parent, const std::string& name, const BlockDef& def);

// A trigger box: tells the objects it is tagged for when they come in and go out.
struct ZoneDef {
  Vec3 centre{0.f};
  Vec3 size{1.f};  // metres
  std::string tag = "Untagged";
};
SceneObject& Zone(Kit& kit, SceneObject* parent, const std::string& name, const ZoneDef& def);

// ---- places
// A named point (with a heading) the game walks people to, puts things at or reads.
Placement& Spot(Kit& kit, SceneObject* parent, const std::string& name, Vec3 at, float yaw = 0.f);

// A fixed camera view, hidden until the game shows it (FixedView: the shown one of highest
// priority places the main camera).
struct ViewDef {
  Vec3 at{0.f};
  Vec3 euler{0.f};
  float fieldOfView = 0.f;  // degrees; 0 keeps the camera's own
};
SceneObject& View(Kit& kit, SceneObject* parent, const std::string& name, const ViewDef& def);

// ---- light and eyes
struct SunDef {
  Vec3 euler{50.f, 30.f, 0.f};  // the way it shines
  Color color = Color::Hex(0xfff1dc);
  float intensity = 0.95f;
};
Light& Sun(Kit& kit, SceneObject* parent, const SunDef& def);

// The camera the scene is seen through, at the root, tagged "MainCamera".
Camera& MainCamera(Kit& kit, Vec3 at, Vec3 euler = Vec3(0.f));
}  // namespace SceneKit

/*
 * Creates posed scene objects and fits them with meshes, colliders, text, lights and cameras.
 * Placed makes and poses the object for each helper that creates one, and the helper adds its
 * components to the result. Picture, and Block when it has a material, go through Visual, so while
 * gatherStill is on their renderers land in kit.still until JoinGathered joins them. TextCard adds
 * its mesh itself and stays out of that list.
 */
#include "content/SceneKit.h"

#include "content/Looks.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/JoinStill.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextSurface.h"

namespace SceneKit {
namespace {
SceneObject& Placed(Kit& kit, SceneObject* parent, const std::string& name, Vec3 at, Vec3 euler) {
  SceneObject& o = kit.scene.Create(name, parent);
  o.Place().SetLocalPosition(at);
  o.Place().SetLocalEuler(euler);
  return o;
}
}  // namespace

// Emptying the list after the join keeps a later round from handing over the same renderers twice.
// For more still parts, set gatherStill again and call this once more.
void JoinGathered(Kit& kit, SceneObject& holder) {
  JoinStill(holder, kit.still);
  kit.still.clear();
  kit.gatherStill = false;
}

SceneObject& Visual(Kit& kit, SceneObject* parent, const std::string& name, const VisualDef& def) {
  SceneObject& o = Placed(kit, parent, name, def.at, def.euler);
  MeshRenderer& r = AddMesh(o, def.mesh, def.material);
  r.castShadows = def.shadows;
  // These are plain pointers, so a gathered object has to live until JoinGathered has run. Turning
  // the flag off keeps what is already listed.
  if (kit.gatherStill) kit.still.push_back(&r);
  return o;
}

SceneObject& Picture(Kit& kit, SceneObject* parent, const std::string& name, const PictureDef& def) {
  MaterialPtr m = Looks::Textured(name, def.picture, 0.15f);
  if (def.glowing) m->SetColor("_EmissionColor", Color::Hex(0x303030));
  return Visual(kit, parent, name,
                {.mesh = Looks::Card(def.size), .material = m, .at = def.at, .euler = def.euler, .shadows = false});
}

// Reaches the renderers present at the call; a part added later keeps its own setting.
void NoShadows(SceneObject& object) {
  for (MeshRenderer* r : object.GetAllInChildren<MeshRenderer>(true)) r->castShadows = false;
}

SceneObject& TextCard(Kit& kit, SceneObject* parent, const std::string& name, const TextCardDef& def) {
  SceneObject& o = Placed(kit, parent, name, def.at, def.euler);
  // never gathered with the still visuals: the face becomes a material of the card's own at start
  AddMesh(o, def.mesh ? def.mesh : Looks::Card(def.size), Looks::Lit(name, def.tint, def.gloss)).castShadows = def.shadows;
  TextLabel& label = o.Add<TextLabel>();
  label.text = def.text;
  label.fontSize = def.fontSize;
  label.bold = def.bold;
  label.align = def.align;
  TextSurface& face = o.Add<TextSurface>();
  face.width = def.width;
  face.height = def.height;
  face.margin = def.margin;
  face.background = def.background;
  face.ink = def.ink;
  return o;
}

// The collider takes def.size even when def.mesh has another shape, and def.euler turns both
// together. Without a material nothing is drawn, and def.mesh and def.shadows go unused.
SceneObject& Block(Kit& kit, SceneObject* parent, const std::string& name, const BlockDef& def) {
  SceneObject& o = def.material ? Visual(kit, parent, name,
                                         {.mesh = def.mesh ? def.mesh : Meshes::Box(def.size),
                                          .material = def.material,
                                          .at = def.centre,
                                          .euler = def.euler,
                                          .shadows = def.shadows})
                                : Placed(kit, parent, name, def.centre, def.euler);
  BoxCollider& c = o.Add<BoxCollider>();
  c.SetSize(def.size);
  c.navMesh = def.role;
  return o;
}

SceneObject& Zone(Kit& kit, SceneObject* parent, const std::string& name, const ZoneDef& def) {
  SceneObject& o = Placed(kit, parent, name, def.centre, Vec3(0.f));
  o.SetTag(def.tag);
  BoxCollider& c = o.Add<BoxCollider>();
  c.SetIsTrigger(true);
  c.SetSize(def.size);
  return o;
}

// Sets the heading only; a caller that needs a tilt calls SetLocalEuler on the result, which
// replaces the yaw too.
Placement& Spot(Kit& kit, SceneObject* parent, const std::string& name, Vec3 at, float yaw) {
  return Placed(kit, parent, name, at, {0.f, yaw, 0.f}).Place();
}

SceneObject& View(Kit& kit, SceneObject* parent, const std::string& name, const ViewDef& def) {
  SceneObject& o = Placed(kit, parent, name, def.at, def.euler);
  o.Add<FixedView>().fieldOfView = def.fieldOfView;
  // Left active, the view could take over the main camera before the game asks for it.
  o.SetActive(false);
  return o;
}

Light& Sun(Kit& kit, SceneObject* parent, const SunDef& def) {
  Light& light = Placed(kit, parent, "Sun", Vec3(0.f), def.euler).Add<Light>();
  light.color = def.color;
  light.intensity = def.intensity;
  return light;
}

Camera& MainCamera(Kit& kit, Vec3 at, Vec3 euler) {
  SceneObject& cam = Placed(kit, nullptr, "Main Camera", at, euler);
  cam.SetTag("MainCamera");
  return cam.Add<Camera>();
}
}  // namespace SceneKit

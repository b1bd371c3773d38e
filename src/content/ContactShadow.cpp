#include "content/ContactShadow.h"

#include <algorithm>
#include <map>

#include "content/Looks.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter.h"
#include "platform/render/Procedural.h"

namespace {
MaterialPtr PatchMaterial() {
  static const MaterialPtr m = [] {
    auto made = std::make_shared<Material>("contact shadow", Shader::Unlit);
    made->SetMainTexture(Looks::Paint("contact shadow", 32, 32, [](Painter& p) {
      p.Fill(Color::Hex(0x000000, 0.f));
      for (int ring = 0; ring < 8; ++ring)  // darkest in the middle, fading to nothing at the rim
        p.Circle({16.f, 16.f}, 15.f - 1.7f * float(ring), Color::Hex(0x000000, 0.14f));
    }));
    made->SetColor(Color::Hex(0xffffff, 0.85f));
    made->SetRenderMode(RenderMode::Transparent);
    return made;
  }();
  return m;
}
// One patch mesh for every body of a size: patches of the same mesh are drawn together.
MeshPtr PatchMesh(float radius) {
  static std::map<float, MeshPtr> made;
  MeshPtr& m = made[radius];
  if (!m) m = Meshes::Plane({2.f * radius, 2.f * radius});
  return m;
}
}  // namespace

void ContactShadow::Add(Scene& scene, SceneObject& body, float radius) {
  for (MeshRenderer* r : body.GetAllInChildren<MeshRenderer>(true)) r->castShadows = false;
  SceneObject& patch = scene.Create("ContactShadow", &body);
  patch.Place().SetLocalPosition({0.f, 0.015f, 0.f});
  MeshRenderer& r = AddMesh(patch, PatchMesh(radius), PatchMaterial());
  r.castShadows = false;
  r.receiveShadows = false;
}

// Collecting the frame's draws from every live renderer, in phases, each over the renderers the
// one before kept: cull (what the camera or the sun's map sees) -> choose the look (own, cheaper
// or a card, and where its placements go) -> shadow casters (the shadow pass's items) -> emit
// (the placements and the view pass's items). Then both lists are sorted into batches.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererImpl.h"

namespace {
// Whether a point lies on the front of a plane given in the space of placement `world`: the
// point is taken into that space through the placement's axes (rotation times scale, no shear).
bool SeenFrom(const Mat4& world, const Vec4& plane, const Vec3& point) {
  const Vec3 d = point - Vec3(world[3]);
  Vec3 local;
  for (int i = 0; i < 3; ++i) {
    const Vec3 axis(world[i]);
    local[i] = glm::dot(axis, d) / std::max(glm::dot(axis, axis), 1e-12f);
  }
  return glm::dot(Vec3(plane), local) + plane.w > 0.f;
}

float MaxScale(const Mat4& m) {
  return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])), glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

bool HasLook(const MeshPtr& mesh) { return mesh && !mesh->positions.empty() && !mesh->submeshes.empty(); }

// Grows a sphere (centre kept) to hold every part of a jointed look where its parts stand.
float AroundParts(const GpuMesh& mesh, const Mat4* partWorlds, const Vec3& centre, float radius) {
  for (size_t i = 0; i < mesh.partBounds.size(); ++i) {
    const GpuMesh::Sphere& b = mesh.partBounds[i];
    const Mat4& m = partWorlds[i];
    radius = std::max(radius, glm::length(Vec3(m * glm::vec4(b.centre, 1.f)) - centre) + b.radius * MaxScale(m));
  }
  return radius;
}
}  // namespace

void Renderer::Impl::collect() {
  perRenderer.clear();
  jointWorlds.clear();
  items.clear();
  shadowItems.clear();
  cull();
  chooseLooks();
  gatherShadowCasters();
  emit();
}

// Keeps the renderers inside the camera's view (and on the side they are seen from) or casting
// into the sun's map, with their bounds, distance and the shader variant the frame calls for.
void Renderer::Impl::cull() {
  const Quat toLight = glm::inverse(lightRot);
  const RenderSettings& rs = RenderSettings::Current();
  if (seenTable.size() < MeshRenderer::Live().size()) seenTable.resize(MeshRenderer::Live().size());
  seenCount = 0;
  for (MeshRenderer* r : MeshRenderer::Live()) {
    if (r->materials.empty()) continue;
    const MeshPtr& mesh = r->mesh();  // by reference: a copy would count it up and down for every renderer
    if (!HasLook(mesh)) continue;
    GpuMesh* g = gpu.MeshFor(mesh);
    if (!g) continue;
    SeenRenderer& s = seenTable[seenCount];  // kept below when the camera or the sun sees it
    s.renderer = r;
    s.look = mesh.get();
    s.mesh = g;
    s.world = r->Place().WorldMatrix();
    s.far = r->lodDistance > 0.f && !r->lodMaterials.empty() && HasLook(r->lodMesh) ? gpu.MeshFor(r->lodMesh) : nullptr;
    s.parts = 1 + int(r->joints.size());
    if (g->parts > s.parts) continue;  // parts with nowhere to stand
    if (s.far && s.far->parts > s.parts) s.far = nullptr;
    s.centre = Vec3(s.world * glm::vec4(g->centre, 1.f));
    s.radius = g->radius * MaxScale(s.world);
    s.firstJoint = int(jointWorlds.size());
    if (s.parts > 1) {
      jointWorlds.push_back(s.world);  // part 0, for the bounds
      for (const Placement* joint : r->joints) jointWorlds.push_back(joint->WorldMatrix());
      const Mat4* partWorlds = &jointWorlds[size_t(s.firstJoint)];
      s.radius = AroundParts(*g, partWorlds, s.centre, s.radius);
      if (s.far) s.radius = AroundParts(*s.far, partWorlds, s.centre, s.radius);
      ++s.firstJoint;
    }
    s.distance = glm::length(s.centre - cameraPos);
    // a sphere around the camera (the room's floor, walls and ceiling seen from inside) is taken
    // to begin at its far side: it lies behind what stands in it, and drawn after that it shades
    // only the pixels left uncovered
    s.nearest = s.distance > s.radius ? s.distance - s.radius : s.distance + s.radius;
    s.inView = r->seenFrom == Vec4(0.f) || SeenFrom(s.world, r->seenFrom, cameraPos);
    for (const auto& p : planes)
      if (glm::dot(Vec3(p), s.centre) + p.w < -s.radius) {
        s.inView = false;
        break;
      }
    s.caster = false;
    s.variant = 0;
    if (shadowsThisFrame) {
      const Vec3 l = toLight * (s.centre - lightPos);
      // across the sun's rays within the map's square: what lies wholly outside it neither
      // casts into the map nor takes a shadow from it
      const bool across = std::abs(l.x) <= shadowRadius + s.radius && std::abs(l.y) <= shadowRadius + s.radius;
      if (r->receiveShadows && across) s.variant |= ShaderVariant::Shadowed;
      // small things (products) cast shadows only near the camera, where they can be seen
      const bool nearEnough = s.radius >= config.smallCasterRadius || s.distance < config.smallCasterDistance;
      s.caster = r->castShadows && nearEnough && across && l.z >= -s.radius && l.z <= shadowFar + s.radius;
    }
    if (!s.inView && !s.caster) {
      jointWorlds.resize(size_t(s.firstJoint - (s.parts > 1 ? 1 : 0)));
      continue;
    }
    if (rs.fog && s.distance + s.radius > rs.fogStart) s.variant |= ShaderVariant::Fog;  // within the start of the fog, no fog to work out
    ++seenCount;
  }
}

// The cheaper look from its distance on; from a card's distance, a card once it is painted (until
// then the look it would replace stands in). Each kept renderer gets its placement's index, and
// one more for its card.
void Renderer::Impl::chooseLooks() {
  int placements = 0;
  for (SeenRenderer& s : seen()) {
    const MeshRenderer& r = *s.renderer;
    s.useFar = s.far && s.distance * lodScale > r.lodDistance;
    const bool wantsCard = s.inView && s.parts == 1 && r.cardDistance > 0.f && s.distance * lodScale > r.cardDistance;
    s.card = wantsCard ? cardFor(r, *s.look) : nullptr;
    s.cardQuad = s.card ? gpu.MeshFor(s.card->mesh) : nullptr;
    s.instance = placements;
    placements += s.cardQuad ? 2 : s.parts;
  }
}

// The solid parts of every caster, in the cheaper look (detail such as a label never shows in a
// shadow). Cards cast none: the thing behind the card casts as itself.
void Renderer::Impl::gatherShadowCasters() {
  for (const SeenRenderer& s : seen()) {
    if (!s.caster) continue;
    GpuMesh* mesh = s.far ? s.far : s.mesh;
    const std::vector<MaterialPtr>& materials = s.far ? s.renderer->lodMaterials : s.renderer->materials;
    const size_t solidParts = std::min(materials.size(), mesh->submeshes.size());
    bool castsAny = false;
    for (size_t i = 0; i < solidParts; ++i) {
      const Material* m = materials[i].get();
      if (!m || m->Transparent() || (m->shader != Shader::Lit && m->shader != Shader::Unlit)) continue;
      shadowItems.push_back({0, Shader::Lit, nullptr, mesh, int(i), 0, s.instance, 0.f, 0.f});
      castsAny = true;
    }
    stats.shadowCasters += castsAny;
  }
}

// The placements, and for what is in view a draw item per material of its look, or its card.
void Renderer::Impl::emit() {
  for (const SeenRenderer& s : seen()) {
    // in the order chooseLooks numbered them
    perRenderer.emplace_back();
    StoreInstance(perRenderer.back(), s.world);
    for (int part = 1; part < s.parts; ++part) {
      perRenderer.emplace_back();
      StoreInstance(perRenderer.back(), jointWorlds[size_t(s.firstJoint + part - 1)]);
    }
    stats.visible += s.inView;
    if (s.cardQuad) {
      const int cardIndex = s.instance + 1;
      perRenderer.emplace_back();
      StoreInstance(perRenderer.back(), cardPlacement(*s.card, s.world, MaxScale(s.world)));
      const Material* m = s.card->material.get();
      items.push_back({m->renderQueue, Shader::Lit, m, s.cardQuad, 0, s.variant, cardIndex, s.distance, s.nearest});
      ++stats.cards;
    } else if (s.inView) {
      GpuMesh* mesh = s.useFar ? s.far : s.mesh;
      const std::vector<MaterialPtr>& materials = s.useFar ? s.renderer->lodMaterials : s.renderer->materials;
      const int subCount = int(mesh->submeshes.size());
      for (size_t i = 0; i < materials.size(); ++i)
        if (const Material* m = materials[i].get())
          items.push_back({m->renderQueue, m->shader, m, mesh, std::min(int(i), subCount - 1), s.variant, s.instance,
                           s.distance, s.nearest});
    }
  }
}

void Renderer::Impl::batch() {
  instances.clear();
  buildBatches(shadowItems, shadowBatches, true);
  buildBatches(items, batches, false);
}

void Renderer::Impl::buildBatches(std::vector<DrawItem>& list, std::vector<Batch>& out, bool shadowPass) {
  out.clear();
  auto sameRun = [&](const DrawItem& a, const DrawItem& b) {
    if (shadowPass) return a.mesh == b.mesh && a.submesh == b.submesh;
    return a.queue == b.queue && a.shader == b.shader && a.material == b.material && a.mesh == b.mesh &&
           a.submesh == b.submesh && a.variant == b.variant;
  };
  std::sort(list.begin(), list.end(), [&](const DrawItem& a, const DrawItem& b) {
    if (!shadowPass) {
      if (a.queue != b.queue) return a.queue < b.queue;
      // blended surfaces: far ones first, so nearer ones blend over them
      if (a.queue >= RenderQueue::Transparent && a.distance != b.distance) return a.distance > b.distance;
      if (a.shader != b.shader) return a.shader < b.shader;
      if (a.material != b.material) return a.material->Id() < b.material->Id();
    }
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.nearest != b.nearest) return a.nearest < b.nearest;
    return a.instance < b.instance;
  });
  for (size_t i = 0; i < list.size(); ++i) {
    if (out.empty() || !sameRun(*out.back().item, list[i])) out.push_back({&list[i], int(instances.size()), 0, list[i].nearest});
    // a jointed mesh's copy takes the placements of all its parts
    const auto placement = perRenderer.begin() + list[i].instance;
    instances.insert(instances.end(), placement, placement + list[i].mesh->parts);
    out.back().count += list[i].mesh->parts;
    out.back().nearest = std::min(out.back().nearest, list[i].nearest);
  }
  if (shadowPass) return;
  // opaque runs front to back, so nearer surfaces hide what is behind them before it is shaded
  const auto blended = std::find_if(out.begin(), out.end(), [](const Batch& b) { return b.item->queue >= RenderQueue::Transparent; });
  std::stable_sort(out.begin(), blended, [](const Batch& a, const Batch& b) {
    return a.item->queue != b.item->queue ? a.item->queue < b.item->queue : a.nearest < b.nearest;
  });
}

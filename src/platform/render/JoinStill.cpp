/*
 * Works in two passes: the first bakes each suitable renderer's mesh into its group's mesh, in the
 * holder's space, and switches it off; the second makes one child object per group. The source
 * meshes are left unchanged.
 */
#include "platform/render/JoinStill.h"

#include <map>
#include <tuple>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

std::vector<MeshRenderer*> JoinStill(SceneObject& holder, const std::vector<MeshRenderer*>& renderers) {
  using Key = std::tuple<const Material*, bool, bool>;  // material, casts shadows, takes shadows
  // The MaterialPtr kept in the value holds the material alive while its raw pointer serves as
  // key. The map sorts by address, which can differ between runs, hence the separate order list.
  std::map<Key, std::pair<MaterialPtr, MeshPtr>> joined;
  std::vector<Key> order;  // the groups in the order met, so a run builds the same objects
  const Mat4 toHolder = glm::inverse(holder.Place().WorldMatrix());
  for (MeshRenderer* r : renderers) {
    const MeshPtr mesh = r ? r->mesh() : nullptr;
    if (!mesh || mesh->SubmeshCount() != 1 || !mesh->parts.empty() || r->materials.size() != 1 || !r->materials[0] || r->materials[0]->Transparent() ||
        r->lodDistance > 0.f || r->cardDistance > 0.f || r->seenFrom != Vec4(0.f) || !r->enabled())
      continue;
    const Key key{r->materials[0].get(), r->castShadows, r->receiveShadows};
    auto [at, fresh] = joined.try_emplace(key);
    if (fresh) {
      at->second = {r->materials[0], std::make_shared<Mesh>()};
      at->second.second->name = "joined " + r->materials[0]->name;
      order.push_back(key);
    }
    // With unrotated, unscaled placements, a box at x = 5 under a holder at x = 3 is baked in at x
    // = 2.
    at->second.second->Append(*mesh, toHolder * r->Place().WorldMatrix(), 0);
    // A renderer listed twice is joined once: the second time it is no longer enabled.
    r->SetEnabled(false);
  }
  std::vector<MeshRenderer*> made;
  for (const Key& key : order) {
    auto& [material, mesh] = joined[key];
    mesh->RecalculateBounds();
    SceneObject& o = holder.OwnerScene()->Create(mesh->name, &holder);
    MeshRenderer& r = AddMesh(o, mesh, material);
    r.castShadows = std::get<1>(key);
    r.receiveShadows = std::get<2>(key);
    made.push_back(&r);
  }
  return made;
}

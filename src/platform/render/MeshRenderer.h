#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

// Holds the mesh a renderer on the same object draws.
class MeshFilter : public Component {
 public:
  explicit MeshFilter(MeshPtr mesh = nullptr) : mesh(std::move(mesh)) {}
  MeshPtr mesh;
};

// Draws its object's MeshFilter mesh with a list of materials: material i draws submesh i;
// materials past the last submesh draw the last submesh again, each as an extra pass (this is
// how an outline adds its mask and fill). Identical mesh, submesh and material pairs are drawn
// together, instanced. Disabling the component (or hiding its object) stops drawing it.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::vector<MaterialPtr> materials) : materials(std::move(materials)) {}

  // scene data
  std::vector<MaterialPtr> materials;
  bool castShadows = true;
  bool receiveShadows = true;
  // A cheaper look for far away: drawn instead of the filter's mesh once the renderer's centre
  // is more than farDistance metres from the camera. It takes the same materials, so it needs
  // the same submeshes. None: the mesh at every distance.
  MeshPtr farMesh;
  float farDistance = 0.f;  ///< metres. [Limit: >= 0]

  MeshPtr mesh() const;
  MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
  void SetMaterial(MaterialPtr m);  // replaces the first material (adds one to an empty list)

  // every renderer that is enabled on an active object, in no particular order
  static const std::vector<MeshRenderer*>& Live() { return s_live; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static inline std::vector<MeshRenderer*> s_live;
  mutable MeshFilter* m_filter = nullptr;
  size_t m_liveIndex = size_t(-1);
};

// Adds a MeshFilter and a MeshRenderer with one material to an object; returns the renderer.
MeshRenderer& AddMesh(SceneObject& object, MeshPtr mesh, MaterialPtr material);
MeshRenderer& AddMesh(SceneObject& object, MeshPtr mesh, std::vector<MaterialPtr> materials);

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
  // A cheaper look drawn instead from lodDistance metres away (at the usual 60 degree view;
  // narrower views push it further out): the many small products need it on a software
  // rasteriser. lodDistance 0 never switches.
  MeshPtr lodMesh;
  std::vector<MaterialPtr> lodMaterials;
  float lodDistance = 0.f;
  // A plane in the object's own space (normal xyz, offset w): the object is drawn only while the
  // camera is on the side the normal points to (a unit on a shelf cannot be seen through the
  // shelf's back). A zero normal: seen from everywhere. Shadows it casts are kept either way.
  Vec4 seenFrom{0.f};
  // From cardDistance metres on (0: never; measured as lodDistance is), a picture of the look on a
  // flat card turned to the camera about the up axis is drawn instead: two triangles for a thing
  // that shows as a few pixels. The renderer paints the picture itself the first time it is
  // wanted, seen from cardFront (a direction out of the object's front, in its own space); until
  // it is painted the cheaper look stands in. Cards take shadows but cast none.
  float cardDistance = 0.f;
  Vec3 cardFront{0.f, 0.f, -1.f};
  // The placements the parts of a jointed mesh move with (Mesh::parts), for both looks: part 0
  // with this object, part i with joints[i - 1] (a figure's limbs, posed by its animator). A
  // jointed look with more parts than that is not drawn; jointed looks get no card.
  std::vector<const Placement*> joints;

  const MeshPtr& mesh() const;  // its MeshFilter's; null without one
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

#pragma once
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

class MeshRenderer;
class SceneObject;

// Meshes made in code, centred on their origin, with normals and texture channel 0, one
// submesh. Sizes are metres; curved shapes take their subdivision counts (clamped to sane
// minimums).
namespace Meshes {
MeshPtr Box(const Vec3& size = Vec3(1.f));                                  // each face maps 0..1
MeshPtr RoundedBox(const Vec3& size, float radius, int segments = 3);       // radius clamped to half the smallest side
MeshPtr Cylinder(float radius, float height, int segments = 16);            // axis y, capped
MeshPtr Sphere(float radius, int segments = 16, int rings = 12);
MeshPtr Capsule(float radius, float height, int segments = 12, int rings = 4);  // height end to end, axis y; rings per cap
MeshPtr Plane(const Vec2& size = Vec2(1.f), int subdivisions = 1);          // x by z on y = 0, facing up
}  // namespace Meshes

// Composes a model from parts: every part is transformed into one mesh with one submesh per
// distinct material, so the whole model draws (and instances) as one renderer.
class ModelBuilder {
 public:
  struct Model {
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;  // material i for submesh i
  };

  // position in metres, rotation as Euler degrees, scale per axis; all relative to the model
  ModelBuilder& Add(const MeshPtr& part, MaterialPtr material, const Vec3& position = Vec3(0.f),
                    const Vec3& eulerDegrees = Vec3(0.f), const Vec3& scale = Vec3(1.f));
  // The pieces added from here on make up rigid part `part` of a jointed model (Mesh::parts),
  // placed relative to that part's own pivot; until called, part 0.
  ModelBuilder& InPart(int part);
  bool Empty() const { return m_parts.empty(); }

  Model Build(std::string name) const;
  MeshRenderer& AddTo(SceneObject& object, std::string name) const;  // MeshFilter + MeshRenderer

 private:
  struct Part {
    MeshPtr mesh;
    MaterialPtr material;
    Mat4 transform;
    uint8_t joint;
  };
  std::vector<Part> m_parts;
  uint8_t m_joint = 0;
};

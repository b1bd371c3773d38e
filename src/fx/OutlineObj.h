#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

class MeshRenderer;

// A coloured outline round an object's meshes: what the player looks at, what the tutorial wants
// next. Two materials appended to each covered renderer draw it: a mask, then a fill pushed out
// along smoothed normals kept in the mesh's fourth texture channel. Enabled shows it, disabled
// hides it.
class OutlineObj : public Component {
 public:
  enum class Mode : int32_t { OutlineAll = 0, OutlineVisible = 1, OutlineHidden = 2, OutlineAndSilhouette = 3, SilhouetteOnly = 4 };
  struct ListVector3 {
    std::vector<Vec3> data;
  };

  // scene data
  Mode outlineMode = Mode::OutlineAll;
  Color outlineColor = Color::White();
  float outlineWidth = 2.f;               ///< pixels
  SceneObject* DescPointer = nullptr;     ///< shown while pointed out
  bool precomputeOutline = false;         ///< smoothed normals computed ahead (Bake) and kept here
  bool CanHighlighMesh = false;           ///< the object's own renderer shows only while pointed out
  MeshRenderer* HighlighMesh = nullptr;   ///< taken when created
  bool IncludeChildren = false;           ///< cover every renderer of the object and its active children
  bool AllowDeactivation = true;          ///< false: PointOut is ignored (held lit or held off)
  std::vector<MeshPtr> bakeKeys;
  std::vector<ListVector3> bakeValues;

  // state
  std::vector<MeshRenderer*> renderers;   ///< those that carry the outline
  MaterialPtr outlineMaskMaterial, outlineFillMaterial;  ///< this component's own copies
  bool needsUpdate = false;
  static inline std::set<uint64_t> registeredMeshes;  ///< ids of meshes prepared this run, for every component

  // The material assets the copies are made from ("Materials/OutlineMask", "Materials/OutlineFill"),
  // registered by the content.
  static std::map<std::string, MaterialPtr>& MaterialAssets();

  // properties
  Mode OutlineMode() const { return outlineMode; }
  void SetOutlineMode(Mode m);
  Color OutlineColor() const { return outlineColor; }
  void SetOutlineColor(const Color& c);
  float OutlineWidth() const { return outlineWidth; }
  void SetOutlineWidth(float w);

  // operations
  void PointOut(bool Point);
  void Activate(bool Active, bool allowDeactivation);
  void AddRenderer(MeshRenderer& renderer);
  void RemoveRenderer(MeshRenderer& renderer);
  void AwakeNow();
  void LoadSmoothNormals();
  static std::vector<Vec3> SmoothNormals(const Mesh& mesh);
  static void CombineSubmeshes(Mesh& mesh, size_t materialCount);
  void Bake();
  void UpdateMaterialProperties();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  Sequence awakeLater();
  void dress(MeshRenderer& r) const;
  void undress(MeshRenderer& r) const;
  bool ready() const { return outlineMaskMaterial && outlineFillMaterial; }
  double m_createdAt = 0.0;  // game time
};

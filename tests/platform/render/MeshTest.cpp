/*
 * Checks generated shapes, the merging of shapes into one mesh, mesh validation and material
 * state. The triangle helper uses submesh indices to reach into positions and normals, so the
 * tests assert that a mesh is valid before calling it. Shape and merge tests then compare bounds
 * with sizes worked out by hand, while the validation test damages a good box and looks for the
 * matching reason.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "platform/render/Material.h"
#include "platform/render/Procedural.h"

namespace {
// Every triangle of every submesh, checked against its own vertices' normals: front faces must
// wind clockwise seen from outside, i.e. (b - a) x (c - a) along the normals.
int TrianglesFacingInwards(const Mesh& m) {
  int wrong = 0;
  for (const auto& tris : m.submeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      // Assumes that the indices are in range and that there is one normal per position; nothing
      // is checked here.
      const Vec3 a = m.positions[tris[i]], b = m.positions[tris[i + 1]], c = m.positions[tris[i + 2]];
      // The sum is left unnormalised because only the sign of the dot product matters.
      const Vec3 n = m.normals[tris[i]] + m.normals[tris[i + 1]] + m.normals[tris[i + 2]];
      // Zero counts as wrong too, so a degenerate triangle with no area is reported along with a
      // reversed one.
      if (glm::dot(glm::cross(b - a, c - a), n) <= 0.f) ++wrong;
    }
  return wrong;
}

// Normals that point back towards the centre (for convex shapes around the origin).
int NormalsFacingInwards(const Mesh& m) {
  int wrong = 0;
  // The small negative tolerance absorbs rounding. A flat plane through the origin passes because
  // its dot products are zero.
  for (size_t i = 0; i < m.positions.size(); ++i)
    if (glm::dot(m.positions[i], m.normals[i]) < -1e-4f) ++wrong;
  return wrong;
}
}  // namespace

TEST(ProceduralMeshTest, ShapesAreValidFaceOutwardsAndFillTheirSize) {
  struct Case {
    const char* name;
    std::function<MeshPtr()> make;
    Vec3 size;
  };
  // Sizes are full extents: a cylinder of radius 0.5 and height 2 gives {1, 2, 1}. Its 12 sides
  // put a vertex every 30 degrees, so it reaches the full diameter on both x and z. A capsule of
  // radius 0.5 needs 1.0 for its two caps alone, so the requested height of 0.4 still gives 1.0.
  const Case cases[] = {
      {"box", [] { return Meshes::Box({1.f, 2.f, 3.f}); }, {1.f, 2.f, 3.f}},
      {"rounded box", [] { return Meshes::RoundedBox({0.4f, 0.3f, 0.2f}, 0.05f, 3); }, {0.4f, 0.3f, 0.2f}},
      {"rounded box, radius past half the side", [] { return Meshes::RoundedBox(Vec3(1.f), 0.9f, 2); }, Vec3(1.f)},
      {"cylinder", [] { return Meshes::Cylinder(0.5f, 2.f, 12); }, {1.f, 2.f, 1.f}},
      {"sphere", [] { return Meshes::Sphere(0.5f, 16, 12); }, Vec3(1.f)},
      {"capsule", [] { return Meshes::Capsule(0.3f, 1.8f, 12, 4); }, {0.6f, 1.8f, 0.6f}},
      {"capsule shorter than its caps is a sphere", [] { return Meshes::Capsule(0.5f, 0.4f); }, Vec3(1.f)},
      {"plane", [] { return Meshes::Plane({4.f, 2.f}, 3); }, {4.f, 0.f, 2.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPtr m = c.make();
    std::string why;
    // A failure stops the test here, because the checks below index the first submesh and the
    // vertex arrays.
    ASSERT_TRUE(m->Valid(&why)) << why;
    ASSERT_EQ(m->SubmeshCount(), 1);
    EXPECT_GT(m->submeshes[0].size(), 0u);
    EXPECT_EQ(m->normals.size(), m->positions.size());
    EXPECT_EQ(m->uv[0].size(), m->positions.size());
    EXPECT_EQ(TrianglesFacingInwards(*m), 0);
    EXPECT_EQ(NormalsFacingInwards(*m), 0);
    const Bounds& b = m->GetBounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.max[axis] - b.min[axis], c.size[axis], 1e-4f) << "axis " << axis;
      // Opposite limits cancel when the shape is centred on the origin, for example 0.5 + -0.5 =
      // 0.
      EXPECT_NEAR(b.max[axis] + b.min[axis], 0.f, 1e-4f) << "centred, axis " << axis;
    }
    for (const Vec3& n : m->normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
  }
}

TEST(ProceduralMeshTest, RecalculatedNormalsOfABoxPointOutOfItsFaces) {
  MeshPtr box = Meshes::Box(Vec3(2.f));
  // Must be a copy, since RecalculateNormals changes the mesh's own normals.
  const std::vector<Vec3> authored = box->normals;
  box->RecalculateNormals();
  // A dot product of 1 between unit vectors means the same direction. A corner normal averaged
  // over three faces would give only about 0.577 against a face normal, so this also shows that
  // faces don't smooth into each other.
  for (size_t i = 0; i < authored.size(); ++i) EXPECT_NEAR(glm::dot(box->normals[i], authored[i]), 1.f, 1e-5f) << i;
}

TEST(ModelBuilderTest, PartsMergeIntoOneMeshWithASubmeshPerMaterial) {
  auto body = std::make_shared<Material>("body");
  auto label = std::make_shared<Material>("label");
  ModelBuilder b;
  // The body material comes first, then the label, then the body again, so the third part has to
  // join the first part's submesh. Its scale of -1 on x mirrors it, which reverses the winding
  // unless the builder turns the triangles round again.
  b.Add(Meshes::Box(Vec3(1.f)), body)
      .Add(Meshes::Cylinder(0.2f, 0.5f, 8), label, {0.f, 0.75f, 0.f})
      .Add(Meshes::Box(Vec3(0.5f)), body, {2.f, 0.f, 0.f}, {0.f, 45.f, 0.f}, {-1.f, 1.f, 1.f});  // mirrored
  const ModelBuilder::Model model = b.Build("bottle");
  ASSERT_TRUE(model.mesh->Valid());
  // Materials are listed once, in order of first use, and their positions match the submesh
  // indices.
  ASSERT_EQ(model.materials, (std::vector<MaterialPtr>{body, label}));
  ASSERT_EQ(model.mesh->SubmeshCount(), 2);
  // Counts indices, three per triangle. The count doesn't depend on the box's size, so doubling it
  // covers both boxes.
  const int boxTris = int(Meshes::Box(Vec3(1.f))->submeshes[0].size());
  EXPECT_EQ(int(model.mesh->submeshes[0].size()), 2 * boxTris) << "both boxes share the body's submesh";
  EXPECT_EQ(model.mesh->submeshes[1].size(), Meshes::Cylinder(0.2f, 0.5f, 8)->submeshes[0].size());
  EXPECT_EQ(TrianglesFacingInwards(*model.mesh), 0) << "the mirrored part keeps its faces outwards";
  const Bounds& bounds = model.mesh->GetBounds();
  // The cylinder is 0.5 high and centred at 0.75, so it spans 0.5 to 1.0; the large box ends at
  // 0.5.
  EXPECT_NEAR(bounds.max.y, 1.f, 1e-4f) << "the cap was lifted";
  // The small box has a half side of 0.25; turned 45 degrees about y, its corner reaches 0.25 *
  // 1.414 = 0.354 from its centre, giving about 2.354.
  EXPECT_NEAR(bounds.max.x, 2.f + 0.25f * std::sqrt(2.f), 1e-4f) << "the small box turned 45 degrees";
  EXPECT_EQ(model.mesh->uv[0].size(), model.mesh->positions.size());
}

TEST(MeshTest, ValidNamesWhatDoesNotAgree) {
  struct Case {
    const char* name;
    std::function<void(Mesh&)> spoil;
    const char* reason;
  };
  // Each edit breaks one rule. The vertex count is the first index out of range, and the extra
  // index 0 is itself in range, so only the length, no longer a multiple of three, is wrong.
  const Case cases[] = {
      {"normals short", [](Mesh& m) { m.normals.pop_back(); }, "normals"},
      {"channel 3 short", [](Mesh& m) { m.uv[3].assign(2, Vec3(0.f)); }, "channel 3"},
      {"index past the end", [](Mesh& m) { m.submeshes[0][0] = uint32_t(m.positions.size()); }, "out of range"},
      {"not triangles", [](Mesh& m) { m.submeshes[0].push_back(0); }, "triangles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPtr m = Meshes::Box(Vec3(1.f));
    // Shows that the box starts out valid, so the failure below comes from the edit.
    ASSERT_TRUE(m->Valid());
    c.spoil(*m);
    std::string why;
    EXPECT_FALSE(m->Valid(&why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(MaterialTest, NamedPropertiesHaveDefaultsAndACloneChangesAlone) {
  auto m = std::make_shared<Material>("shelf");
  EXPECT_EQ(m->GetColor("_Color"), Color::White());
  EXPECT_EQ(m->GetFloat("_OutlineWidth"), 0.f);
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vec2(1.f));
  EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vec2(0.f));
  // Asked after the getters on purpose: reading a default must not create the property.
  EXPECT_FALSE(m->HasProperty("_Color"));
  m->SetColor(Color::Red());
  m->SetFloat("_Glossiness", 0.4f);
  m->SetMainTextureOffset({0.5f, 0.f});
  // Cloned after the setters, so the copy starts with the red colour, the glossiness and the
  // texture offset.
  MaterialPtr copy = m->Clone();
  copy->SetColor(Color::Green());
  copy->SetFloat("_Glossiness", 0.9f);
  EXPECT_EQ(m->color(), Color::Red());
  EXPECT_EQ(m->GetFloat("_Glossiness"), 0.4f);
  EXPECT_EQ(copy->mainTextureOffset(), Vec2(0.5f, 0.f));
  EXPECT_NE(copy->Id(), m->Id());
  m->SetRenderMode(RenderMode::Transparent);
  EXPECT_TRUE(m->Transparent());
  EXPECT_GE(m->renderQueue, RenderQueue::Transparent);
  EXPECT_GT(Material("fill", Shader::OutlineFill).renderQueue, Material("mask", Shader::OutlineMask).renderQueue)
      << "an outline's fill draws after its mask";
}

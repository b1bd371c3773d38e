// The outline component on its own: when its materials arrive, what it appends to renderers,
// what pointing out may change, and the smoothed normals it prepares once per mesh.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "fx/OutlineObj.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Procedural.h"

namespace {
// The outline's source materials are registered before any object exists, so a component finds
// them whenever it looks them up. Tests then drive it through PointOut, Activate and plain frames.
class OutlineTest : public EngineTest {
 protected:
  void SetUp() override {
    // Held by reference, since a copy would leave the table the component reads by path unchanged.
    auto& assets = OutlineObj::MaterialAssets();
    assets["Materials/OutlineMask"] = std::make_shared<Material>("mask", Shader::OutlineMask);
    assets["Materials/OutlineFill"] = std::make_shared<Material>("fill", Shader::OutlineFill);
  }
  MaterialPtr own = std::make_shared<Material>("own");
  // an object with one renderer of a fresh box mesh, outlined with its children, switched off
  OutlineObj& Outlined(SceneObject*& object) {
    object = &engine.Create("thing");
    AddMesh(*object, Meshes::Box(Vec3(1.f)), own);
    OutlineObj& o = object->Add<OutlineObj>();
    o.IncludeChildren = true;
    // Switched off before any frame runs, so from here the enabled state follows what the test
    // calls.
    o.SetEnabled(false);
    return o;
  }
  static size_t Materials(const SceneObject& o) { return o.Get<MeshRenderer>()->materials.size(); }
};
}  // namespace

TEST_F(OutlineTest, ItsMaterialsArriveAfterASecondAndFollowEnablingFromThen) {
  SceneObject* thing = nullptr;
  OutlineObj& outline = Outlined(thing);
  Frames(1);
  outline.PointOut(true);  // within the first second: nothing to append yet
  EXPECT_EQ(Materials(*thing), 1u);
  outline.PointOut(false);
  Frames(60);  // 1.2 s
  ASSERT_NE(outline.outlineMaskMaterial, nullptr);
  // The registered material is called "mask", so this name shows that the component holds its own
  // instance and not the registered object.
  EXPECT_EQ(outline.outlineMaskMaterial->name, "OutlineMask (Instance)");
  EXPECT_EQ(outline.renderers.size(), 1u);
  outline.PointOut(true);
  ASSERT_EQ(Materials(*thing), 3u);
  EXPECT_EQ(thing->Get<MeshRenderer>()->materials[1], outline.outlineMaskMaterial);
  EXPECT_EQ(thing->Get<MeshRenderer>()->materials[2], outline.outlineFillMaterial);
  outline.PointOut(false);
  EXPECT_EQ(Materials(*thing), 1u);
  EXPECT_EQ(thing->Get<MeshRenderer>()->materials[0], own) << "its own list is left as it was";
}

TEST_F(OutlineTest, HeldByActivatePointingOutChangesNothing) {
  SceneObject* thing = nullptr;
  OutlineObj& outline = Outlined(thing);
  Frames(60);
  // With false as second argument, Activate holds the state it sets: first on, where
  // PointOut(false) is ignored, then off, where PointOut(true) is ignored. Passing true, as after
  // the loop, hands control back to pointing out.
  for (bool held : {true, false}) {
    outline.Activate(held, false);
    outline.PointOut(!held);
    EXPECT_EQ(outline.enabled(), held);
  }
  outline.Activate(false, true);
  outline.PointOut(true);
  EXPECT_TRUE(outline.enabled());
}

TEST_F(OutlineTest, TheModeSetsTheDepthTestsAndTheWidth) {
  SceneObject* thing = nullptr;
  OutlineObj& outline = Outlined(thing);
  Frames(60);
  struct Case {
    OutlineObj::Mode mode;
    float mask, fill, width;
  };
  // Each row gives the mask's depth test, the fill's depth test and the width. The last expects 0
  // although 3 is set below, so that mode overrides the chosen width.
  const Case cases[] = {{OutlineObj::Mode::OutlineAll, 8, 8, 3},     {OutlineObj::Mode::OutlineVisible, 8, 4, 3},
                        {OutlineObj::Mode::OutlineHidden, 8, 5, 3},  {OutlineObj::Mode::OutlineAndSilhouette, 4, 8, 3},
                        {OutlineObj::Mode::SilhouetteOnly, 4, 5, 0}};
  outline.SetOutlineWidth(3.f);
  outline.SetOutlineColor(Color::Hex(0x112233));
  outline.PointOut(true);
  for (const Case& c : cases) {
    outline.SetOutlineMode(c.mode);
    // A frame passes before the materials are read, so the values may be written by the
    // component's update and not by the setter itself.
    Frames(1);
    EXPECT_EQ(outline.outlineMaskMaterial->GetFloat("_ZTest"), c.mask) << int(c.mode);
    EXPECT_EQ(outline.outlineFillMaterial->GetFloat("_ZTest"), c.fill) << int(c.mode);
    EXPECT_EQ(outline.outlineFillMaterial->GetFloat("_OutlineWidth"), c.width) << int(c.mode);
    EXPECT_EQ(outline.outlineFillMaterial->GetColor("_OutlineColor"), Color::Hex(0x112233));
  }
}

TEST_F(OutlineTest, CoincidentVerticesShareOneNormalAndOpposedOnesGetNone) {
  Mesh mesh;
  // Vertices 0 and 1 coincide, as do 2 and 3. The first pair sums to (1, 1, 0), of length √2,
  // giving about 0.707 in x and y. The second pair sums to zero, which has no direction and must
  // come back as zero, not as NaN.
  mesh.positions = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  mesh.normals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}};
  const std::vector<Vec3> n = OutlineObj::SmoothNormals(mesh);
  const float r = 1.f / std::sqrt(2.f);
  EXPECT_NEAR(n[0].x, r, 1e-5f);
  EXPECT_NEAR(n[0].y, r, 1e-5f);
  EXPECT_EQ(n[0], n[1]);
  EXPECT_EQ(n[2], Vec3(0.f)) << "normals that cancel out";
  EXPECT_EQ(n[3], Vec3(0.f));
  EXPECT_EQ(n[4], Vec3(0, 1, 0)) << "a vertex alone keeps its own";
}

TEST_F(OutlineTest, SubmeshesAreCombinedOnlyWhenEveryOneHasItsMaterial) {
  struct Case {
    int submeshes;
    size_t materials;
    int after;
  };
  // One submesh needs no combined copy, and two with a single material stay two. Otherwise one
  // submesh is appended holding all the indices: three triangles give a last submesh of 9.
  for (const Case& c : {Case{1, 1, 1}, Case{2, 1, 2}, Case{2, 2, 3}, Case{3, 4, 4}}) {
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (int i = 0; i < c.submeshes; ++i) mesh.AddSubmesh({0, 1, 2});
    OutlineObj::CombineSubmeshes(mesh, c.materials);
    EXPECT_EQ(mesh.SubmeshCount(), c.after) << c.submeshes << " submeshes, " << c.materials << " materials";
    if (c.after > c.submeshes) EXPECT_EQ(mesh.submeshes.back().size(), size_t(3 * c.submeshes));
  }
}

TEST_F(OutlineTest, TwoOutlinesOnOneMeshPrepareItOnce) {
  const MeshPtr shared = Meshes::Box(Vec3(1.f));
  const auto outlined = [&](const char* name) {
    SceneObject& o = engine.Create(name);
    AddMesh(o, shared, own);
    o.Add<OutlineObj>().IncludeChildren = true;
    // These frames let each outline prepare its mesh before the helper returns, so the mark below
    // is made after the first preparation and before the second.
    Frames(60);
  };
  outlined("a");
  ASSERT_EQ(shared->uv[3].size(), shared->positions.size()) << "smoothed normals in the fourth channel";
  shared->uv[3][0] = Vec3(7.f);  // a mark the second outline would overwrite
  outlined("b");
  EXPECT_EQ(shared->uv[3][0], Vec3(7.f)) << "prepared once for both";
}

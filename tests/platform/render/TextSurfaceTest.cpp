/*
 * Checks that a text surface paints its label's text into a picture of its own and repaints only
 * when needed. Tags built from the same card mesh and material stand in for copies of a template.
 * The test changes label texts, runs frames and compares the pictures' pixels and version numbers,
 * where a version that stays the same means nothing was painted.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Procedural.h"
#include "platform/render/TextSurface.h"
#include "platform/ui/Widgets.h"

namespace {
class TextSurfaceTest : public EngineTest {
 protected:
  MaterialPtr paper = std::make_shared<Material>("paper");
  MeshPtr card = Meshes::Plane({0.1f, 0.05f});

  // a tag as the shelves' template makes it: a card showing its label's text
  TextSurface& Tag(const char* name, const char* text) {
    SceneObject& o = engine.Create(name);
    AddMesh(o, card, paper);
    // The label is in place before the surface that shows its text is added.
    o.Add<TextLabel>().text = text;
    TextSurface& s = o.Add<TextSurface>();
    s.width = 64;
    s.height = 32;
    s.background = Color::Hex(0xfff36b);
    return s;
  }
  // Reads the material now on the renderer, which need not be the shared one handed to AddMesh.
  static TexturePtr PictureOf(const TextSurface& s) { return s.Object().Get<MeshRenderer>()->materials.front()->mainTexture(); }
  static size_t Inked(const Texture& t, const Color& background) {
    size_t n = 0;
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); ++x) {
        const Color c = t.GetPixel(x, y);
        // The comparison is done last and adds 0 or 1. A pixel counts when its channel differences
        // sum to more than 0.3, so a faint tint of 0.05 in each channel, 0.15 together, is not
        // taken for ink.
        n += std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 0.3f;
      }
    return n;
  }
};
}  // namespace

TEST_F(TextSurfaceTest, EachCopyOfATemplateShowsItsOwnTextAndRepaintsWhenItChanges) {
  TextSurface& a = Tag("TagA", "$ 2.5");
  TextSurface& b = Tag("TagB", "$ 13");
  Frames(1);
  const TexturePtr pa = PictureOf(a), pb = PictureOf(b);
  ASSERT_NE(pa, nullptr);
  ASSERT_NE(pb, nullptr);
  EXPECT_NE(pa, pb) << "two tags, two pictures";
  EXPECT_EQ(paper->mainTexture(), nullptr) << "the shared material is left as it was";
  EXPECT_EQ(pa->GetPixel(0, 0), Color::Hex(0xfff36b)) << "the background";
  // Without the font no glyphs are drawn, and the checks below on differing pixels could not hold.
  if (Inked(*pa, a.background) == 0) GTEST_SKIP() << "the game's font is not installed";
  EXPECT_NE(pa->Pixels(), pb->Pixels());

  const uint64_t before = pa->Version();
  // A copy, since the picture is repainted in place and pa keeps pointing at the same texture.
  const std::vector<uint8_t> old = pa->Pixels();
  Frames(2);
  EXPECT_EQ(pa->Version(), before) << "an unchanged text is not painted again";
  a.Object().Get<TextLabel>()->text = "$ 99.9";
  Frames(1);
  EXPECT_EQ(a.Painted(), "$ 99.9");
  EXPECT_GT(pa->Version(), before);
  EXPECT_NE(pa->Pixels(), old);
  a.Object().Get<TextLabel>()->text = "";
  Frames(1);
  // The old glyphs must be cleared as well, not just left without new ones on top.
  EXPECT_EQ(Inked(*pa, a.background), 0u) << "no text, only the background";

  // painted when looked at: texts that come and go between two looks are painted once
  const uint64_t shown = pa->Version();
  // Nothing reads the picture inside the loop, so three texts in three frames must add a single
  // version.
  for (const char* text : {"$ 1", "$ 2", "$ 3"}) {
    a.Object().Get<TextLabel>()->text = text;
    Frames(1);
  }
  EXPECT_EQ(pa->Version(), shown + 1);
  EXPECT_EQ(a.Painted(), "$ 3");
  TextSurface& c = Tag("TagC", "$ 3");
  Frames(1);
  // A fresh tag with the same text serves as the reference: equal pixels mean that no trace of
  // earlier texts is left.
  EXPECT_EQ(pa->Pixels(), PictureOf(c)->Pixels()) << "the last text, as if it had been painted at once";
}

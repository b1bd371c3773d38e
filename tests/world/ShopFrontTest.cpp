#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Procedural.h"
#include "platform/ui/Widgets.h"
#include "world/OnScreenDescription.h"
#include "world/TV.h"

namespace {
// A television whose screen is its renderer's second material.
class TelevisionTest : public EngineTest {
 protected:
  MaterialPtr screen = std::make_shared<Material>("screen");
  TV* tv = nullptr;

  void SetUp() override {
    engine.BeginBuild();
    SceneObject& o = engine.Create("Television");
    AddMesh(o, Meshes::Box(), std::vector<MaterialPtr>{std::make_shared<Material>("case"), screen});
    tv = &o.Add<TV>();
    engine.EndBuild();
  }
  Vec2 Offset() const { return screen->GetTextureOffset("_MainTex"); }
  // the offsets shown over `frames` steps of 0.075 s, one reading per step
  std::vector<Vec2> Play(int frames) {
    std::vector<Vec2> shown;
    for (int i = 0; i < frames; ++i) {
      shown.push_back(Offset());
      Frames(1, 0.075f);
    }
    return shown;
  }
};

Vec2 Frame(int f) { return {0.25f * float(f % 4), -0.25f - 0.125f * float(f / 4)}; }
}  // namespace

TEST_F(TelevisionTest, TheScreenPlaysItsThirtyTwoFramesRowByRowAndLoopsWhileOn) {
  Frames(1, 0.f);  // its start takes the screen and shows the first frame
  EXPECT_EQ(tv->Tv, screen);
  const std::vector<Vec2> shown = Play(64);
  for (int f = 0; f < 64; ++f) {
    EXPECT_NEAR(shown[size_t(f)].x, Frame(f % 32).x, 1e-5f) << f;
    EXPECT_NEAR(shown[size_t(f)].y, Frame(f % 32).y, 1e-5f) << f;
  }
}

TEST_F(TelevisionTest, SwitchedOffItStopsAtTheEndOfTheLoopAndSwitchingOnDoesNotRestartIt) {
  Frames(1, 0.f);
  Play(10);
  tv->TurnTV(false);
  Play(22);  // the rest of the loop
  const Vec2 last = Offset();
  EXPECT_NEAR(last.x, Frame(31).x, 1e-5f);
  EXPECT_NEAR(last.y, Frame(31).y, 1e-5f);
  tv->TurnTV(true);
  Play(40);
  EXPECT_EQ(Offset(), last);
}

TEST(OnScreenDescriptionTest, ShowsTheDescriptionItIsGiven) {
  Engine engine;
  SceneObject& o = engine.Create("Description");
  OnScreenDescription& d = o.Add<OnScreenDescription>();
  d.ShowDesc("nothing to show yet");  // no label: nothing happens
  d.TMP = &o.Add<TextLabel>();
  d.ShowDesc("Fresh deals every day");
  EXPECT_EQ(d.TMP->text, "Fresh deals every day");
}

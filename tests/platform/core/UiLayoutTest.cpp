/*
 * Checks the path from a screen size to what the player sees and taps: the canvas turns the screen
 * into a scale and a size, the rects resolve against their parents, and the tap lookup and the
 * draw list read the result. Order in the hierarchy decides what is on top, with later siblings
 * over earlier ones and children over their parents. The slider and button logic is tested apart
 * from any canvas.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace {
class UiLayoutTest : public EngineTest {
 protected:
  SceneObject& canvasObject = engine.Create("canvas");
  Canvas& canvas = canvasObject.Add<Canvas>();
  UiRect& canvasRect = canvasObject.Add<UiRect>();

  UiRect& Widget(const char* name, SceneObject& parent) {
    SceneObject& o = engine.Create(name, &parent);
    return o.Add<UiRect>();
  }
  // a button on the canvas, centred at `at` from the middle of the screen
  Button& Pressable(const char* name, Vec2 at, Vec2 size) {
    UiRect& r = Widget(name, canvasObject);
    r.At(at, size);
    return r.Object().Add<Button>();
  }
};
}  // namespace

TEST_F(UiLayoutTest, CanvasScalesFromItsReferenceResolutionAcrossScreenShapes) {
  canvas.referenceResolution = {1920, 1080};
  canvas.matchWidthOrHeight = 1.f;  // keep the height
  // With the height kept, the scale is screen height over 1080 and the canvas width is screen
  // width over that scale. For 1280 x 720 that gives 720 / 1080 = 2/3 and 1280 / (2/3) = 1920.
  const struct { Vec2 screen; float scale; Vec2 size; } cases[] = {
      {{1920, 1080}, 1.f, {1920, 1080}},
      {{1280, 720}, 2.f / 3.f, {1920, 1080}},
      {{1440, 1080}, 1.f, {1440, 1080}},     // 4:3: narrower canvas, same height
      {{2340, 1080}, 1.f, {2340, 1080}},     // 19.5:9 phone held sideways
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-5f);
    EXPECT_NEAR(canvas.Size(c.screen).x, c.size.x, 1e-2f);
    EXPECT_NEAR(canvas.Size(c.screen).y, c.size.y, 1e-2f);
  }
  // The width ratio is 3840 / 1920 = 2 and the height ratio is 1. Halfway between them in log
  // space is the square root of 2; a plain average would give 1.5.
  canvas.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(canvas.ScaleFactor({3840, 1080}), std::sqrt(2.f), 1e-4f) << "log-space blend of width and height";
}

TEST_F(UiLayoutTest, AnchorsPinWidgetsToCornersAndStretchWithTheParent) {
  canvas.referenceResolution = {1920, 1080};
  canvas.matchWidthOrHeight = 1.f;
  // This screen has the reference height, so the scale is 1 and canvas units equal pixels in the
  // sums below.
  canvas.SetScreen({2340, 1080});
  UiRect& topRight = Widget("coins", canvasObject);
  topRight.Anchor({1, 1}, {1, 1});
  // With anchor and pivot both at the top right, At() gives the offset of the widget's own top
  // right corner. The right edge lies at 2340 - 20 = 2320, whatever the widget's width.
  topRight.pivot = {1, 1};
  topRight.At({-20, -20}, {300, 80});
  const Rect r = topRight.CanvasRect();
  EXPECT_FLOAT_EQ(r.x + r.width, 2340 - 20);
  EXPECT_FLOAT_EQ(r.y + r.height, 1080 - 20);
  EXPECT_FLOAT_EQ(r.width, 300);

  UiRect& bar = Widget("bar", canvasObject);
  bar.Anchor({0, 0}, {1, 0});
  bar.pivot = {0.5f, 0};
  // On a stretched axis the size is added to the span between the anchors: 2340 - 40 = 2300 wide.
  // The pivot is centred on that axis, so the left edge is at 1170 - 1150 = 20.
  bar.At({0, 10}, {-40, 120});  // full width minus 20 each side
  UiRect& inner = Widget("label", bar.Object());
  inner.Stretch();
  const Rect b = bar.CanvasRect(), in = inner.CanvasRect();
  EXPECT_FLOAT_EQ(b.x, 20);
  EXPECT_FLOAT_EQ(b.width, 2300);
  EXPECT_FLOAT_EQ(b.y, 10);
  EXPECT_FLOAT_EQ(in.width, b.width);
  EXPECT_FLOAT_EQ(in.x, b.x);
}

TEST_F(UiLayoutTest, TheTopmostShownInteractableButtonTakesTheTap) {
  canvas.SetScreen({1920, 1080});
  canvas.matchWidthOrHeight = 1.f;
  Button& underButton = Pressable("under", {0, 0}, {400, 400});
  Button& overButton = Pressable("over", {0, 0}, {200, 200});

  EXPECT_EQ(UiButtonAt(engine, {960, 540}), &overButton);
  // The upper button spans x 860 to 1060 and the lower one 760 to 1160, so x = 1110 lies on the
  // lower one alone.
  EXPECT_EQ(UiButtonAt(engine, {960 + 150, 540}), &underButton);
  // A button that can't be pressed doesn't swallow the tap; it falls through to the one beneath.
  overButton.interactable = false;
  EXPECT_EQ(UiButtonAt(engine, {960, 540}), &underButton);
  underButton.Object().SetActive(false);
  EXPECT_EQ(UiButtonAt(engine, {960, 540}), nullptr);
  EXPECT_EQ(UiButtonAt(engine, {10, 10}), nullptr);
}

// Moving widgets between parents shows or hides nothing, yet where they lie and which is on top
// follow the move at once.
TEST_F(UiLayoutTest, AMovedButtonTakesTheTapWhereItNowLiesAndOnTopOfWhatItNowFollows) {
  canvas.SetScreen({1920, 1080});
  canvas.matchWidthOrHeight = 1.f;
  UiRect& left = Widget("left", canvasObject);
  left.At({-500, 0}, {400, 400});
  Button& underButton = Pressable("under", {0, 0}, {400, 400});
  Button& overButton = Pressable("over", {0, 0}, {200, 200});
  Placement &under = underButton.Place(), &over = overButton.Place();
  SceneObject& loose = engine.Create("loose");  // shown, but on no canvas yet
  UiRect& looseRect = loose.Add<UiRect>();
  looseRect.At({0, 0}, {100, 100});
  Button& looseButton = loose.Add<Button>();
  // Asking once before the moves means the later answers have to replace an earlier one, not just
  // be right the first time.
  ASSERT_EQ(UiButtonAt(engine, {960, 540}), &overButton);

  // The local values are kept, so the offset (0, 0) now counts from the panel's centre at x = 460.
  // Being 200 wide, the button starts at 360.
  over.SetParent(&left.Place(), false);  // into the left panel, centred on it
  EXPECT_EQ(UiButtonAt(engine, {960 - 500, 540}), &overButton);
  EXPECT_FLOAT_EQ(over.Object().Get<UiRect>()->CanvasRect().x, 960 - 500 - 100);
  EXPECT_EQ(UiButtonAt(engine, {960, 540}), &underButton);
  loose.Place().SetParent(&canvasObject.Place(), false);
  EXPECT_EQ(UiButtonAt(engine, {960, 540}), &looseButton);
  // Leaving the canvas and coming back puts the button last among the canvas's children, and so
  // above the loose one it was under before.
  under.SetParent(&left.Place(), false);
  under.SetParent(&canvasObject.Place(), false);  // back, now after the loose one
  EXPECT_EQ(UiButtonAt(engine, {960, 540}), &underButton);
  loose.Place().SetParent(&under, false);
  EXPECT_EQ(UiButtonAt(engine, {960, 540}), &looseButton) << "drawn over the button it now sits in";
  // The button's 400 units now span x 260 to 660, and the loose one goes with it. That leaves the
  // middle of the screen empty.
  under.SetParent(&left.Place(), false);  // with the loose button in it
  EXPECT_EQ(UiButtonAt(engine, {960 - 500, 540}), &looseButton);
  EXPECT_EQ(UiButtonAt(engine, {960, 540}), nullptr);
}

TEST(WidgetTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
  Engine engine;
  Slider& s = engine.Create("price").Add<Slider>();
  s.minValue = 2.f;
  s.maxValue = 8.f;
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The value is clamped before it is compared: 10 becomes 8 and notifies, the second 10 becomes 8
  // again and stays silent, and -1 becomes 2.
  s.SetValue(10.f);
  s.SetValue(10.f);
  s.SetValue(-1.f);
  s.SetValueWithoutNotify(5.f);
  EXPECT_EQ(seen, (std::vector<float>{8.f, 2.f}));
  EXPECT_FLOAT_EQ(s.value(), 5.f);
  // The position within the range is (5 - 2) / (8 - 2) = 0.5.
  EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.5f);
  s.wholeNumbers = true;
  s.SetValue(6.6f);
  EXPECT_FLOAT_EQ(s.value(), 7.f);

  Button& b = engine.Create("ok").Add<Button>();
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(b.Click());
  b.interactable = false;
  EXPECT_FALSE(b.Click());
  b.interactable = true;
  b.Object().SetActive(false);
  EXPECT_FALSE(b.Click());
  EXPECT_EQ(clicks, 1);
}

#include "platform/ui/UiDrawList.h"

TEST_F(UiLayoutTest, DrawListOrdersQuadsTintsButtonsFillsAndPunchesAboutThePivot) {
  canvas.matchWidthOrHeight = 1.f;
  UiRect& panel = Widget("panel", canvasObject);
  panel.At({0, 0}, {600, 400});
  panel.Object().Add<Image>().color = Color::Hex(0x202020);
  UiRect& bar = Widget("bar", panel.Object());
  bar.At({0, 0}, {200, 20});
  // The fill cuts the quad and its texture range alike: 0.25 of 200 is 50 units, with uvMax.x at
  // 0.25, so the picture is cropped and not squeezed.
  bar.Object().Add<Image>().SetFill(0.25f);
  UiRect& ok = Widget("ok", panel.Object());
  ok.At({0, -100}, {200, 80});
  ok.Object().Add<Image>();
  Button& okButton = ok.Object().Add<Button>();
  okButton.interactable = false;

  const Vec2 screen{1920, 1080};
  auto quads = BuildUiDrawList(engine, screen);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].owner, &panel.Object()) << "parents draw under their children";
  EXPECT_FLOAT_EQ(quads[1].rect.width, 50.f) << "a quarter-filled bar";
  EXPECT_FLOAT_EQ(quads[1].uvMax.x, 0.25f);
  EXPECT_EQ(quads[2].color, okButton.disabledColor);

  // The panel grows from 600 to 900 around its pivot: its left edge goes from 660 to 510 and its
  // centre stays at 960.
  panel.Object().Place().SetLocalScale({1.5f, 1.5f, 1.f});
  quads = BuildUiDrawList(engine, screen);
  EXPECT_FLOAT_EQ(quads[0].rect.width, 900.f);
  EXPECT_FLOAT_EQ(quads[0].rect.x + quads[0].rect.width * 0.5f, 960.f) << "scaled about its centre";
  panel.Object().SetActive(false);
  EXPECT_TRUE(BuildUiDrawList(engine, screen).empty());
}

// The HUD laid out on a desktop screen, an old 4:3 monitor and a tall phone: every part is on
// screen, texts stay inside their boxes and nothing sits on anything else. Checked on the draw
// list the renderer is given, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "persistence/SettingsKeys.h"
#include "platform/input/Input.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace {
struct ScreenCase {
  const char* name;
  Vec2 pixels;
};
const ScreenCase kScreens[] = {{"16:9", {1280.f, 720.f}},          {"4:3", {960.f, 720.f}},
                               {"19.5:9", {1560.f, 720.f}},        {"16:9 large", {2560.f, 1440.f}},
                               {"9:16 portrait", {720.f, 1280.f}}, {"3:4 portrait", {720.f, 960.f}},
                               {"9:19.5 portrait", {720.f, 1560.f}}};

bool Overlap(const Rect& a, const Rect& b) {
  const float slack = 0.5f;  // shared edges are fine
  return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height && b.y + slack < a.y + a.height;
}
std::string Describe(const Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.width)) + " x " +
         std::to_string(int(r.height));
}

class HudLayoutTest : public StoreTest {
 protected:
  void SetUp() override {
    Preset([] {
      StoredSettings::SetInt(std::string(SettingsKeys::Level), 12);  // the widest numbers the HUD shows
      StoredSettings::SetFloat(std::string(SettingsKeys::Coins), 99999.99f);
    });
    Start();
  }

  Engine& Eng() { return game->GetEngine(); }
  // the HUD laid out for a screen of this size, as the window would tell it
  void Use(Vec2 screen) {
    Hud().Object().Get<Canvas>()->SetScreen(screen);
    game->Advance(1);
  }
  float Scale(Vec2 screen) { return Hud().Object().Get<Canvas>()->ScaleFactor(screen); }
  Rect OnScreen(const SceneObject& o, Vec2 screen) { return ScreenRect(*o.Get<UiRect>(), Scale(screen)); }

  // Every quad is on screen, and every text glyph inside the box of its label.
  void ExpectDrawnWithinBounds(Vec2 screen, const std::string& state) {
    const std::vector<UiQuad> quads = BuildUiDrawList(Eng(), screen);
    ASSERT_FALSE(quads.empty());
    for (const UiQuad& q : quads) {
      const std::string who = state + ": " + (q.owner ? q.owner->Name() : std::string("?"));
      EXPECT_TRUE(q.rect.x >= -0.5f && q.rect.y >= -0.5f && q.rect.x + q.rect.width <= screen.x + 0.5f &&
                  q.rect.y + q.rect.height <= screen.y + 0.5f)
          << who << " is cut off at " << Describe(q.rect);
      if (q.kind != UiQuad::Kind::Text || !q.owner) continue;
      const Rect box = OnScreen(*q.owner, screen);
      // a glyph's quad carries a margin of its distance field around the letter
      const float slack = 0.15f * q.owner->Get<TextLabel>()->fontSize * Scale(screen);
      EXPECT_TRUE(q.rect.x >= box.x - slack && q.rect.x + q.rect.width <= box.x + box.width + slack &&
                  q.rect.y >= box.y - slack && q.rect.y + q.rect.height <= box.y + box.height + slack)
          << who << "'s text " << Describe(q.rect) << " spills out of " << Describe(box);
    }
  }

  // No two of these objects overlap on screen.
  void ExpectApart(const std::vector<const SceneObject*>& parts, Vec2 screen, const std::string& state) {
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const Rect a = OnScreen(*parts[i], screen), b = OnScreen(*parts[j], screen);
        EXPECT_FALSE(Overlap(a, b)) << state << ": " << parts[i]->Name() << " " << Describe(a) << " overlaps " << parts[j]->Name()
                                    << " " << Describe(b);
      }
  }
  const SceneObject& Named(const std::string& name) {
    const SceneObject* o = Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // The parts of a panel's card that carry text or take input: its labels, buttons and sliders.
  std::vector<const SceneObject*> CardParts(const SceneObject& panel) {
    const Placement* card = panel.Place().Find("Card");
    EXPECT_NE(card, nullptr) << panel.Name() << " has its card";
    if (!card) return {};
    std::vector<const SceneObject*> parts;
    for (const Placement* child : card->Children()) {
      const SceneObject& o = child->Object();
      if (o.IsActive() && (o.Get<TextLabel>() || o.Get<Button>() || o.Get<Slider>())) parts.push_back(&o);
    }
    return parts;
  }
};
}  // namespace

TEST_F(HudLayoutTest, PlayingEveryPartOfTheHudIsOnScreenAndApart) {
  // eight task buttons, more than the game offers at once, a message, a delivery on its way and
  // the day's end
  for (int t = 0; t < 8; ++t) Hud().ActivateBtn(taskType(t), true);
  Hud().EndDay->SetActive(true);
  SceneObject* delivery = Find("DeliverStatsBox");
  ASSERT_NE(delivery, nullptr);
  delivery->SetActive(true);
  Hud().ShowMessage("THIS PRODUCT DOESN'T GO HERE");
  Hud().SendDeliveryMessage();
  game->AdvanceSeconds(0.3f);  // past the boxes' pop
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Use(screen.pixels);
    ExpectDrawnWithinBounds(screen.pixels, std::string(screen.name) + " playing");
    std::vector<const SceneObject*> parts{&Named("LevelBox"), Hud().TimeBox, Hud().SeasonBox, &Named("Coins"), &Named("Aim"),
                                          Hud().EndDay, delivery};
    for (int t = 0; t < 8; ++t) parts.push_back(Hud().AllBtns[size_t(t)].BtnGO);
    ExpectApart(parts, screen.pixels, screen.name);
    // a message pops up for a moment under the bar's middle; it may cover the delivery's box
    *std::find(parts.begin(), parts.end(), delivery) = &Hud().GenericMessageBox->Object();
    ExpectApart(parts, screen.pixels, screen.name);
  }
}

TEST_F(HudLayoutTest, EvenAllFifteenTaskButtonsAtOnceAreOnScreenApartAndFoundByATap) {
  for (int t = 0; t < 15; ++t) Hud().ActivateBtn(taskType(t), true);
  game->Advance(1);
  Canvas& canvas = *Hud().Object().Get<Canvas>();
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Use(screen.pixels);
    ExpectDrawnWithinBounds(screen.pixels, std::string(screen.name) + " all buttons");
    std::vector<const SceneObject*> buttons;
    for (int t = 0; t < 15; ++t) buttons.push_back(Hud().AllBtns[size_t(t)].BtnGO);
    ExpectApart(buttons, screen.pixels, screen.name);
    canvas.SetScreen(screen.pixels);
    for (int t = 0; t < 15; ++t)
      EXPECT_EQ(UiButtonAt(Eng(), OnScreen(*buttons[size_t(t)], screen.pixels).Center()), buttons[size_t(t)]->Get<Button>()) << t;
  }
}

TEST_F(HudLayoutTest, TheShownTaskButtonsCloseUpAboveTheJumpButton) {
  Hud().ActivateBtn(taskType::UseLaptop, true);
  Hud().ActivateBtn(taskType::ChangePrice, true);
  game->Advance(1);
  const Vec2 screen{1280.f, 720.f};
  const Rect laptop = OnScreen(*Hud().AllBtns[size_t(taskType::UseLaptop)].BtnGO, screen);
  const Rect price = OnScreen(*Hud().AllBtns[size_t(taskType::ChangePrice)].BtnGO, screen);
  EXPECT_FLOAT_EQ(laptop.x, price.x) << "one column";
  EXPECT_NEAR(price.y - laptop.y, laptop.height + 14.f * Scale(screen), 1.f) << "the second right above the first, no gap left";
  const InputConfig touch;
  EXPECT_GT(laptop.y, (touch.jumpButtonCentre.y + touch.jumpButtonRadius) * screen.y) << "clear of the touch jump button";
  Hud().ActivateBtn(taskType::UseLaptop, false);
  game->Advance(1);
  EXPECT_FLOAT_EQ(OnScreen(*Hud().AllBtns[size_t(taskType::ChangePrice)].BtnGO, screen).y, laptop.y) << "moved down into the freed place";
}

TEST_F(HudLayoutTest, ThePriceAndDaySummaryPanelsFitEveryScreen) {
  struct Panel {
    const char* name;
    std::function<void()> open;
    SceneObject* object;
  };
  const Panel panels[] = {{"price panel", [&] { Store().OpenSetPricePanel(3); }, Store().SetPricePanel},
                          {"day summary", [&] { Store().ShowDayEndPanel(); }, Store().DailyStatsPanel}};
  for (const Panel& panel : panels) {
    panel.open();
    game->Advance(1);
    ASSERT_TRUE(panel.object->IsActive()) << panel.name;
    for (const ScreenCase& screen : kScreens) {
      Use(screen.pixels);
      const std::string state = std::string(screen.name) + " " + panel.name;
      ExpectDrawnWithinBounds(screen.pixels, state);
      ExpectApart(CardParts(*panel.object), screen.pixels, state);
    }
    panel.object->SetActive(false);
  }
}

// The largest level and balance the store can hold still fit their badges: the numbers shrink.
TEST_F(HudLayoutTest, TheLargestLevelAndBalanceShrinkToFitTheirBadges) {
  Forget();
  Preset([] {
    StoredSettings::SetInt(std::string(SettingsKeys::Level), 2147483647);
    StoredSettings::SetFloat(std::string(SettingsKeys::Coins), 3.4e38f);
  });
  Start();
  game->Advance(1);
  EXPECT_EQ(Text(Store().StoreLvlText), "2147483647");
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Use(screen.pixels);
    ExpectDrawnWithinBounds(screen.pixels, std::string(screen.name) + " largest numbers");
  }
}

// When the progress cannot be kept (here the settings' file name is taken by a folder) the
// player is told on screen for the whole run; otherwise nothing says so.
TEST_F(HudLayoutTest, AStoreThatCannotKeepItsProgressSaysSoOnScreen) {
  ASSERT_NE(Hud().SaveWarning, nullptr);
  EXPECT_FALSE(Hud().SaveWarning->IsActive()) << "a store that saves";
  Forget();
  std::filesystem::create_directory(folder.File("settings.db"));
  Start();
  ASSERT_FALSE(StoredSettings::Persistent());
  EXPECT_TRUE(Hud().SaveWarning->IsActive());
  EXPECT_EQ(Text(Hud().SaveWarning->GetInChildren<TextLabel>(true)), "PROGRESS CANNOT BE SAVED");
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Use(screen.pixels);
    ExpectDrawnWithinBounds(screen.pixels, std::string(screen.name) + " cannot save");
    ExpectApart({&Named("SaveWarning"), Hud().TimeBox, Hud().SeasonBox, &Named("LevelBox"), &Named("Coins")}, screen.pixels,
                screen.name);
  }
}

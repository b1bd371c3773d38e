// The HUD as drawn in a window: task buttons with their key caps, a message, the top bar, and
// the price panel, on a desktop screen and on a tall phone screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WindowedStore.h"
#include "hud/UIManager.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"
#include "store/StoreManager.h"

namespace {
struct Shape {
  const char* name;
  int width, height;
};
const Shape kShapes[] = {{"desktop", 1280, 720}, {"phone", 1560, 720}};

// Finds widgets in a screenshot by laying them out at the picture's size, then judges them by the
// share of pixels that pass a colour test. This tolerates small drawing differences that an exact
// image comparison would not.
class HudLooksTest : public WindowedStoreTest {
 protected:
  UIManager& Hud() { return *UIManager::Instance; }
  // a widget's box in the picture, pulled in by `inset` pixels (clear of rounded corners)
  Region Box(const SceneObject& o, const Picture& p, int inset = 6) {
    const float scale = Hud().Object().Get<Canvas>()->ScaleFactor({float(p.width), float(p.height)});
    const Rect r = ScreenRect(*o.Get<UiRect>(), scale);
    // Interface rectangles count y from the bottom and picture rows count from the top, so the
    // vertical edges are flipped and swapped. With a picture 720 high, y 20, height 40 and inset
    // 6, the rows run from 720 - 60 + 6 = 666 to 720 - 20 - 6 = 694.
    return {int(r.x) + inset, p.height - int(r.y + r.height) + inset, int(r.x + r.width) - inset, p.height - int(r.y) - inset};
  }
};

// The tolerance covers the sum of the three channel differences, not each one: 13 off in every
// channel makes 39 and passes, 14 makes 42 and fails. The colour is captured by value, so the
// returned test outlives this call.
auto Near(Color c, int tolerance = 40) {
  return [=](const uint8_t* px) {
    return std::abs(px[0] - int(c.r * 255.f)) + std::abs(px[1] - int(c.g * 255.f)) + std::abs(px[2] - int(c.b * 255.f)) < tolerance;
  };
}
bool Light(const uint8_t* c) { return c[0] > 215 && c[1] > 215 && c[2] > 215; }
// The low blue limit keeps white text from counting as gold.
bool Gold(const uint8_t* c) { return c[0] > 200 && c[1] > 150 && c[2] < 110; }
bool Dark(const uint8_t* c) { return c[0] < 70 && c[1] < 80 && c[2] < 100; }
}  // namespace

TEST_F(HudLooksTest, TaskButtonsAMessageAndTheTopBarReadOnEveryScreen) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    // Each shape gets a freshly started game, and the reset at the end of the loop body closes it
    // before the next one opens.
    Start({0.f, 0.f, -4.5f}, 0.f, shape.width, shape.height);
    Hud().ActivateBtn(taskType::UseLaptop, true);
    Hud().ActivateBtn(taskType::OpenShop, true);
    Hud().ActivateBtn(taskType::ChangePrice, true);
    Hud().ShowMessage("NOT ENOUGH CASH");
    game->AdvanceSeconds(0.4f);  // the message has popped
    const Picture shot = Shoot(*game, folder.File(std::string("hud-") + shape.name + ".png"));
    ASSERT_EQ(shot.width, shape.width);

    for (taskType t : {taskType::UseLaptop, taskType::OpenShop, taskType::ChangePrice}) {
      const SceneObject& button = *Hud().AllBtns[size_t(t)].BtnGO;
      const Color face = button.Get<Image>()->color;
      const Region box = Box(button, shot);
      // Clipping to the picture first means that a button lying mostly outside it fails here,
      // before any shares are measured on a sliver.
      ASSERT_GT(box.Clip(shot).Area(), 1000) << int(t) << " is on screen";
      // The face colour need not fill the box, because the caption and key cap cover part of it.
      EXPECT_GT(Share(shot, box, Near(face)), 0.45) << int(t) << " shows its colour";
      EXPECT_GT(Share(shot, box, Light), 0.08) << int(t) << " shows its caption and key cap";
      // The key cap is measured with a smaller inset than the button, leaving more of its small
      // area to sample.
      const Region keyCap = Box(button.Place().Find("Key")->Object(), shot, 3);
      EXPECT_GT(Share(shot, keyCap, Light), 0.5) << int(t) << "'s key cap";
      EXPECT_GT(Share(shot, keyCap, Dark), 0.02) << int(t) << "'s key letter";
    }
    const Region message = Box(Hud().GenericMessageBox->Object(), shot);
    EXPECT_GT(Share(shot, message, Dark), 0.5) << "the message's dark bar";
    EXPECT_GT(Share(shot, message, Gold), 0.04) << "the message's words";
    const Region coins = Box(Hud().Object().Place().Find("Coins")->Object(), shot);
    EXPECT_GT(Share(shot, coins, Gold), 0.08) << "the coin and the balance";
    EXPECT_GT(Share(shot, Box(*Hud().TimeBox, shot), Light), 0.04) << "the clock's digits";
    game.reset();
  }
}

TEST_F(HudLooksTest, ThePricePanelShowsTheProductItsPricesAndTheSlider) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Start({0.f, 0.f, -4.5f}, 0.f, shape.width, shape.height);
    StoreManager& store = *StoreManager::Instance;
    store.OpenSetPricePanel(3);
    game->AdvanceSeconds(0.2f);
    const Picture shot = Shoot(*game, folder.File(std::string("price-") + shape.name + ".png"));
    ASSERT_TRUE(store.SetPricePanel->IsActive());

    const Region product = Box(store.ProductImg->Object(), shot, 10);
    // A flat fill would yield very few distinct colours, so the count tells a shaded picture from
    // an empty box.
    EXPECT_GT(Colours(shot, product), 25u) << "the product's icon, drawn from its model";
    EXPECT_GT(Share(shot, Box(store.PriceTxt->Object(), shot, 2), Gold), 0.05) << "the price being set";
    EXPECT_GT(Share(shot, Box(store.AvgCostTxt->Object(), shot, 2), Light), 0.025) << "the cost";
    EXPECT_GT(Share(shot, Box(store.ValueSlider->handleRect->Object(), shot, 8), Light), 0.8) << "the slider's handle";
    // the handle sits at the price: moved by the slider, it moves along the track
    const Region before = Box(store.ValueSlider->handleRect->Object(), shot, 0);
    store.ValueSlider->SetValue(1.8f);
    game->Advance(1);
    const Picture moved = Shoot(*game, folder.File(std::string("price-moved-") + shape.name + ".png"));
    EXPECT_GT(Box(store.ValueSlider->handleRect->Object(), moved, 0).x0, before.x1) << "the handle went right";
    // Both pictures have the same size, so the region measured for the first fits the second as
    // well.
    EXPECT_GT(ChangedShare(shot, moved, Box(store.PriceTxt->Object(), shot, 2)), 0.02) << "the price shown changed";
    game.reset();
  }
}

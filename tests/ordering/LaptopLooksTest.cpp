// The laptop's screens and the delivery panel as drawn in a window, on a desktop screen and a
// tall phone screen: the market with its cards, the cart with lines, the management view with
// an owned and a locked licence, and the delivery panel counting a box down.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WindowedStore.h"
#include "app/PauseMenu.h"
#include "hud/UIManager.h"
#include "ordering/DeliveryManager.h"
#include "ordering/ExpansionUIBlock.h"
#include "ordering/FurnitureUI.h"
#include "ordering/Laptop.h"
#include "ordering/LicenseUI.h"
#include "ordering/ProductUI.h"
#include "platform/input/Input.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"
#include "store/Barcode.h"
#include "store/StoreManager.h"

namespace {
struct Shape {
  const char* name;
  int width, height;
};
const Shape kShapes[] = {{"desktop", 1280, 720}, {"phone", 720, 1560}};

class LaptopLooksTest : public WindowedStoreTest {
 protected:
  Laptop& Screen() { return *Laptop::Instance; }
  // a widget's box in the picture, pulled in by `inset` pixels
  Region Box(const SceneObject& o, const Picture& p, int inset = 4) {
    const SceneObject* c = &o;
    while (c && !c->Get<Canvas>()) c = c->Parent();
    const float scale = c->Get<Canvas>()->ScaleFactor({float(p.width), float(p.height)});
    const Rect r = ScreenRect(*o.Get<UiRect>(), scale);
    return {int(r.x) + inset, p.height - int(r.y + r.height) + inset, int(r.x + r.width) - inset, p.height - int(r.y) - inset};
  }
  void Open() {
    UIManager::Instance->ActivateBtn(taskType::UseLaptop, true);  // as the look ray offers it
    game->GetInput().InjectKeyPress(Key::L);
    game->Advance(3);
  }
  // a fresh data folder: a store of its own for each screen shape
  void Fresh() {
    TearDown();
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
  }
  std::string Shot(const Shape& shape, const std::string& what) {
    return folder.File(std::string("laptop-") + what + "-" + shape.name + ".png");
  }
};

bool Gold(const uint8_t* c) { return c[0] > 200 && c[1] > 150 && c[2] < 110; }
bool Light(const uint8_t* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }
}  // namespace

TEST_F(LaptopLooksTest, TheMarketTheCartAndTheManagementViewReadOnEveryScreen) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Fresh();
    StoredSettings::Open(folder.Path());
    StoredSettings::SetInt("License0", 1);
    StoredSettings::Close();
    Start({0.f, 0.f, -4.5f}, 0.f, shape.width, shape.height);
    Open();
    ASSERT_TRUE(Screen().isOn);
    const Picture market = Shoot(*game, Shot(shape, "market"));
    ASSERT_EQ(market.width, shape.width);
    ProductUI& first = *Screen().ProductUIBlocks[0].ProductUIBlocks[0];
    ASSERT_TRUE(first.Object().IsActive());
    EXPECT_GT(Colours(market, Box(first.Object(), market)), 40u) << "a card with a picture and texts";
    EXPECT_GT(Share(market, Box(first.Total->Object(), market), Gold), 0.02) << "the total reads in gold";

    // two lines in the cart
    first.Add(1);
    first.AddToCart();
    Screen().FurnitureUIBlocks[0]->AddToCart();
    game->Advance(2);
    const Picture cart = Shoot(*game, Shot(shape, "cart"));
    ASSERT_EQ(Screen().CartList->Children().size(), 2u);
    for (const Placement* row : Screen().CartList->Children()) {
      EXPECT_GT(ChangedShare(market, cart, Box(row->Object(), cart)), 0.03) << "a line appears";
      EXPECT_GT(Colours(cart, Box(row->Object(), cart)), 12u) << "with its texts";
    }
    EXPECT_GT(Share(cart, Box(Screen().SubTotalTxt->Object(), cart), Gold), 0.02);

    // management: licence 0 owned, licence 1 locked
    ASSERT_TRUE(game->GetEngine().FindObject("ManagmentBtn")->Get<Button>()->Click());
    game->Advance(2);
    const Picture manage = Shoot(*game, Shot(shape, "manage"));
    LicenseUI& owned = *Screen().LicenseUIBlocks[0];
    LicenseUI& locked = *Screen().LicenseUIBlocks[1];
    EXPECT_TRUE(owned.Purchased->IsActive());
    EXPECT_TRUE(locked.Locked->IsActive());
    EXPECT_FALSE(locked.PurcheseBtn->IsActive());
    EXPECT_GT(Colours(manage, Box(owned.Object(), manage)), 30u);
    EXPECT_GT(ChangedShare(cart, manage), 0.2) << "another view";

    // the other two tabs: furniture cards, expansion blocks
    ASSERT_TRUE(game->GetEngine().FindObject("ExpandBtn")->Get<Button>()->Click());
    game->Advance(2);
    const Picture expand = Shoot(*game, Shot(shape, "expansion"));
    EXPECT_GT(Colours(expand, Box(Screen().ExpandUIBlocks[0]->Object(), expand)), 30u);
    ASSERT_TRUE(game->GetEngine().FindObject("MarketBtn")->Get<Button>()->Click());
    ASSERT_TRUE(game->GetEngine().FindObject("FurnitureBtn")->Get<Button>()->Click());
    game->Advance(2);
    const Picture furniture = Shoot(*game, Shot(shape, "furniture"));
    EXPECT_GT(Colours(furniture, Box(Screen().FurnitureUIBlocks[1]->Object(), furniture)), 30u);
    ASSERT_TRUE(game->GetEngine().FindObject("ManagmentBtn")->Get<Button>()->Click());

    // Esc turns the laptop off, and does not pause the game on the way
    game->GetInput().InjectKeyPress(Key::Escape);
    game->Advance(2);
    EXPECT_FALSE(Screen().isOn);
    ASSERT_NE(game->GetEngine().GetSystem<PauseMenu>(), nullptr);
    EXPECT_FALSE(game->GetEngine().GetSystem<PauseMenu>()->Open());
    game->GetInput().InjectKeyPress(Key::Escape);  // with nothing to close, Esc pauses
    game->Advance(2);
    EXPECT_TRUE(game->GetEngine().GetSystem<PauseMenu>()->Open());
  }
}

TEST_F(LaptopLooksTest, TheDeliveryPanelShowsTheBoxOnItsWay) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Fresh();
    Start({0.f, 0.f, -4.5f}, 0.f, shape.width, shape.height);
    const Picture before = Shoot(*game, Shot(shape, "nodelivery"));
    ASSERT_TRUE(DeliveryManager::Instance->AddDelivery(FurnitureCode(furnitureType::Fridge)));
    game->Advance(3);
    const Picture panel = Shoot(*game, Shot(shape, "delivery"));
    const SceneObject& box = *DeliveryManager::Instance->DeliverStatsBox;
    ASSERT_TRUE(box.IsActive());
    EXPECT_GT(ChangedShare(before, panel, Box(box, panel)), 0.3) << "the panel is drawn";
    EXPECT_GT(Share(panel, Box(DeliveryManager::Instance->RemainingTime->Object(), panel), Gold), 0.02);
    EXPECT_GT(Share(panel, Box(DeliveryManager::Instance->DeliveryName->Object(), panel), Light), 0.02);

    // the rewarded advertisement's card covers the screen, its close button in the corner
    game->AdvanceSeconds(2.f);
    DeliveryManager::Instance->SpeedUpAdShow();
    game->Advance(3);
    const Picture ad = Shoot(*game, Shot(shape, "advertisement"));
    SceneObject* card = game->GetEngine().FindObject("Advertisement");
    ASSERT_NE(card, nullptr);
    EXPECT_GT(ChangedShare(panel, ad), 0.6) << "full screen";
    Placement* face = card->Place().Find("Card");
    ASSERT_NE(face, nullptr);
    EXPECT_GT(Share(ad, Box(face->Object(), ad), Light), 0.5) << "the light card";
    EXPECT_GT(Colours(ad, Box(face->Object(), ad)), 20u) << "with its texts";
  }
}

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include <functional>

#include "platform/core/NumberText.h"
#include "player/PlayerInteractor.h"

namespace {
constexpr int kCoffee = 2;

// Coffee made to cost 6 and sell at 10 on the market; on the first shelf portion.
class PriceTest : public StoreTest {
 protected:
  void SetUp() override {
    Start();
    productData& coffee = Catalogue().ProductsData[kCoffee];
    coffee.AvgCost = 6.f;
    coffee.MarketPrice = 10.f;
    Place(ShelfPortion(0), kCoffee, 1);  // opens the panel
  }
  std::string Price() { return Text(Store().PriceTxt); }
  std::string Profit() { return Text(Store().ProfitTxt); }
};
}  // namespace

TEST_F(PriceTest, TheFirstUnitOpensThePanelAtTheMarketPriceAndPausesTheGame) {
  EXPECT_TRUE(Store().SetPricePanel->IsActive());
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_EQ(Store().CurrentBarCode, kCoffee);
  EXPECT_EQ(Store().SettingPrice, 10.f);
  EXPECT_EQ(Store().ValueSlider->value(), 1.f);
  EXPECT_EQ(Store().ProductImg->picture, "icon/Coffee");
  EXPECT_EQ(Text(Store().AvgCostTxt), "$ 6");
  EXPECT_EQ(Text(Store().MarketPriceTxt), "Market Price : 10");
  EXPECT_EQ(Price(), "$ 10");
  EXPECT_EQ(Profit(), "$ : 4");
  const float before = Time::time;
  game->AdvanceSeconds(1.f);
  EXPECT_EQ(Time::time, before);  // nothing moves while a price is being set
}

TEST_F(PriceTest, StepsKeepThePriceBetweenTheCostAndAsFarAboveTheMarket) {
  struct Step {
    float by, expected;
  };
  const Step steps[] = {{3.f, 13.f}, {3.f, 14.f}, {-9.f, 6.f}, {-1.f, 6.f}, {0.01f, 6.01f}, {1.f, 7.01f}, {0.49f, 7.5f}};
  for (const Step& s : steps) {
    Store().IncValue(s.by);
    EXPECT_FLOAT_EQ(Store().SettingPrice, s.expected) << "step " << s.by;
  }
  EXPECT_EQ(Price(), "$ 7.5");
  EXPECT_EQ(Profit(), "$ : 1.5");
  EXPECT_EQ(Store().ValueSlider->value(), 1.f);  // the steps leave the slider where it was
}

TEST_F(PriceTest, ACostAboveTheMarketLeavesOnlyTheCost) {
  Catalogue().ProductsData[kCoffee].MarketPrice = 5.5f;  // 2 x 5.5 - 6 = 5 is below the cost
  Store().IncValue(1.f);
  EXPECT_EQ(Store().SettingPrice, 6.f);
  Store().IncValue(-1.f);
  EXPECT_EQ(Store().SettingPrice, 6.f);
}

TEST_F(PriceTest, TheSliderSetsTheMarginAboveCostInWholeCents) {
  struct Case {
    float value, expected;
    const char* shown;
  };
  const Case cases[] = {{0.f, 6.f, "$ 6"},        {0.5f, 8.f, "$ 8"},         {0.333f, 7.33f, "$ 7.33"},
                        {0.12345f, 6.49f, "$ 6.49"}, {2.f, 14.f, "$ 14"},      {1.f, 10.f, "$ 10"}};
  for (const Case& c : cases) {
    Store().ValueSlider->SetValue(c.value);
    EXPECT_FLOAT_EQ(Store().SettingPrice, c.expected) << "slider " << c.value;
    EXPECT_EQ(Price(), c.shown) << "slider " << c.value;
  }
  EXPECT_EQ(Profit(), "$ : 4");
  // sums that single precision cannot hold exactly still read to the cent
  Store().ValueSlider->SetValue(0.61f);
  EXPECT_FLOAT_EQ(Store().SettingPrice, 8.44f);
  EXPECT_EQ(Price(), "$ 8.44");
  EXPECT_EQ(Profit(), "$ : 2.44");
}

TEST_F(PriceTest, AHalfCentFromTheSliderGoesToTheEvenCent) {
  Catalogue().ProductsData[kCoffee].MarketPrice = 6.25f;  // a margin of a quarter coin
  Store().SetValue(0.1f);                                 // 2.5 cents
  EXPECT_FLOAT_EQ(Store().SettingPrice, 6.02f);
  Store().SetValue(0.3f);  // 7.5 cents
  EXPECT_FLOAT_EQ(Store().SettingPrice, 6.08f);
}

TEST_F(PriceTest, ConfirmingPricesEveryPortionStoresThePriceAndResumesTheGame) {
  Store().SetValue(0.5f);
  Place(ShelfPortion(1), kCoffee, 2);
  EXPECT_EQ(Text(ShelfPortion(1).Price_Txt), "$ -1");
  Store().Okay();
  EXPECT_FALSE(Store().SetPricePanel->IsActive());
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_EQ(Catalogue().ProductsData[kCoffee].FixedPrice, 8.f);  // what the checkout bills
  EXPECT_EQ(StoredSettings::GetFloat("FixedPrice2", -1.f), 8.f);
  EXPECT_EQ(Text(ShelfPortion(0).Price_Txt), "$ 8");
  EXPECT_EQ(Text(ShelfPortion(1).Price_Txt), "$ 8");
  EXPECT_EQ(ShelfPortion(1).Price, 8.f);
}

TEST_F(PriceTest, ThePriceTagButtonReopensThePanelAtTheCurrentPrice) {
  Store().SetValue(0.5f);
  Store().Okay();
  PlayerInteractor::Instance->currentTarget = ShelfPortion(0).Price_Tag;  // looking at the tag
  Hud().ActivateBtn(taskType::ChangePrice, true);
  ASSERT_TRUE(ButtonOf(taskType::ChangePrice).Click());
  EXPECT_FALSE(ButtonOf(taskType::ChangePrice).Object().ActiveSelf());
  EXPECT_TRUE(Store().SetPricePanel->IsActive());
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_EQ(Store().SettingPrice, 8.f);
  EXPECT_EQ(Store().ValueSlider->value(), 0.5f);  // where the slider gives the price shown
  Store().SetValue(Store().ValueSlider->value());
  EXPECT_EQ(Store().SettingPrice, 8.f);
}

TEST_F(PriceTest, AStoredPriceOfMinusOneAsksAgainAfterARestart) {
  Store().Okay();
  StoredSettings::SetFloat("FixedPrice2", -1.f);
  Restart();
  EXPECT_TRUE(Store().SetPricePanel->IsActive());
  EXPECT_EQ(Store().CurrentBarCode, kCoffee);
}

// Prices reached by many small steps, or by the slider between cents, are confirmed as whole
// cents: the tag, the stored price and what the checkout bills all read the cents shown.
TEST_F(PriceTest, AConfirmedPriceIsWholeCentsWhereverItWasSetFrom) {
  EXPECT_EQ(Text(Store().ProductNameTxt), "Coffee") << "the panel names the product";
  struct Case {
    const char* how;
    std::function<void()> set;
    float cents;
  };
  const Case cases[] = {
      {"steps", [&] { for (int i = 0; i < 44; ++i) Store().IncValue(0.01f); Store().IncValue(-2.f); }, 844.f},
      {"slider", [&] { Store().SetValue(0.61f); }, 844.f},
      {"step after slider", [&] { Store().SetValue(0.61f); Store().IncValue(0.01f); }, 845.f},
  };
  for (const Case& c : cases) {
    Store().OpenSetPricePanel(kCoffee);
    c.set();
    Store().Okay();
    const float price = Catalogue().ProductsData[kCoffee].FixedPrice;
    EXPECT_EQ(price, c.cents / 100.f) << c.how << ": " << price;  // the float nearest the cents, no noise
    EXPECT_EQ(price, NumberText::RoundToCents(price)) << c.how;
    EXPECT_EQ(StoredSettings::GetFloat("FixedPrice2", -1.f), price) << c.how;
    EXPECT_EQ(Text(ShelfPortion(0).Price_Txt), "$ " + NumberText::GeneralText(c.cents / 100.f)) << c.how;
  }
}

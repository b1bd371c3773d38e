/*
 * Checks the coin that rises from the balance display when money is added with the second argument
 * true. It must move, vanish and restart while game time stands still, so its animation cannot
 * depend on scaled time.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/UiRect.h"
#include "store/CurrencyManager.h"
#include "store/CurrencyUi.h"

TEST_F(StoreTest, CoinsComingInSendALittleCoinUpFromTheDisplayEvenWhileTheClockIsStopped) {
  Start();
  CurrencyUi& display = *Find("Coins")->Get<CurrencyUi>();
  SceneObject& coin = *display.Anim;
  const Vec2 home = coin.Get<UiRect>()->anchoredPosition;
  EXPECT_FALSE(coin.ActiveSelf());

  CurrencyManager::Instance->AddCoins(25.f, false);  // a sale: no coin
  game->Advance(1);
  EXPECT_FALSE(coin.ActiveSelf());

  Time::timeScale = 0.f;  // as under the day summary
  CurrencyManager::Instance->AddCoins(25.f, true);
  EXPECT_EQ(display._coinsText->text, "350");
  ASSERT_TRUE(coin.ActiveSelf());
  game->Advance(30);  // half a second
  const Vec2 risen = coin.Get<UiRect>()->anchoredPosition;
  EXPECT_GT(risen.y, home.y + 10.f) << "it floats up";
  EXPECT_TRUE(coin.ActiveSelf());
  game->Advance(30);
  EXPECT_FALSE(coin.ActiveSelf()) << "gone within a second";

  CurrencyManager::Instance->AddCoins(5.f, true);  // the next one starts from the display again
  // The same coin object is reused, so its raised position and any fade from the last run must be
  // undone at once.
  EXPECT_LT(coin.Get<UiRect>()->anchoredPosition.y, home.y + 1.f);
  EXPECT_FLOAT_EQ(coin.Get<Image>()->color.a, 1.f);
  Time::timeScale = 1.f;
}

// The store played alone from a new store for two days, headless: the autopilot's input only.
// What it reports is checked against the store itself: customers served at the counter, coins
// and the day's sales, nobody stuck or left in the shop, no error logged.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/Autopilot.h"
#include "customers/CashCounter.h"
#include "customers/CustomerAI.h"
#include "store/CurrencyManager.h"
#include "world/EnvironmentManager.h"

namespace {
struct SaleCount {
  int n = 0;
  void Add() { ++n; }
};
}  // namespace

TEST_F(StoreTest, TheAutopilotPlaysTwoDaysServingCustomersWithNothingStuckNorLogged) {
  startHour = -1.f;  // the scene's own start, as a run of the game has it
  LogCapture log;
  game = std::make_unique<Game>(GameOptions{.dataDir = folder.Path(), .seed = 5, .startScene = 2});
  ASSERT_TRUE(game->Boot());
  game->Advance(1);
  const float coinsAtStart = CurrencyManager::Instance->GetCoins();
  Autopilot autopilot(*game, 2);
  SaleCount sales;
  CashCounter::OnCusDealt.Subscribe(&sales, &SaleCount::Add);
  for (int frame = 0; frame < 60 * 60 * 8 && !autopilot.Finished(); ++frame) {
    autopilot.Frame();
    game->Advance(1);
  }
  CashCounter::OnCusDealt.Unsubscribe(&sales, &SaleCount::Add);
  ASSERT_TRUE(autopilot.Finished()) << "two days' ends confirmed within eight minutes of game time";
  ASSERT_EQ(autopilot.Played().size(), 2u);
  int served = 0;
  float taken = 0.f;
  for (const AutopilotDay& d : autopilot.Played()) {
    served += d.served;
    taken += d.sales;
    EXPECT_EQ(d.stuck, 0) << "day " << d.day;
    EXPECT_EQ(d.errors, 0) << "day " << d.day;
  }
  EXPECT_GT(served, 0) << "customers came and were served";
  EXPECT_EQ(served, sales.n) << "every sale the autopilot counts, the counter completed";
  EXPECT_GT(taken, 0.f);
  EXPECT_EQ(autopilot.Played().back().coins, CurrencyManager::Instance->GetCoins());
  EXPECT_GE(CurrencyManager::Instance->GetCoins(), 0.f) << "it buys only what it can pay for";
  EXPECT_NE(CurrencyManager::Instance->GetCoins(), coinsAtStart) << "it bought and sold";
  EXPECT_FALSE(Store().isOpen || Store().CustomersCount > 0) << "the day has ended with nobody inside";
  for (CustomerAI* person : game->GetEngine().FindObjectsOfType<CustomerAI>())
    EXPECT_TRUE(person->IsStuckFree()) << "person " << person->My_id;
  for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

/*
 * Checks how coins are earned, spent, stored and shown. CurrencyManager keeps the balance in
 * StoredSettings under "Coins", and a change that goes through is announced by coinsChangedEvent,
 * on which the display redraws itself from the stored value. Inside the store a spend also counts
 * towards the day's expense, and one that is too large is refused with an alert. The last fixture
 * runs the manager without a store, where the same overspend has a different outcome.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "StoreFixture.h"
#include "player/AudioManager.h"
#include "store/CurrencyManager.h"
#include "store/CurrencyUi.h"

namespace {
CurrencyManager& Coins() { return *CurrencyManager::Instance; }

// Records every announced change.
struct CoinWatcher : Component {
  // Currency name and animation flag in the order heard, so a test can check both the number of
  // announcements and their sequence.
  std::vector<std::pair<std::string, bool>> heard;
  void Heard(std::string currency, bool anim) { heard.emplace_back(currency, anim); }
  // The event is static and outlives the component, so the subscription is dropped again in
  // OnDisabled(); otherwise a later change would call into a component that is gone.
  void OnEnabled() override { CurrencyManager::coinsChangedEvent.Subscribe(this, &CoinWatcher::Heard); }
  void OnDisabled() override { CurrencyManager::coinsChangedEvent.Unsubscribe(this, &CoinWatcher::Heard); }
};
}  // namespace

TEST_F(StoreTest, ANewPlayerStartsWithTheStartingCoinsStoredOnce) {
  Start();
  EXPECT_EQ(Coins().GetCoins(), 300.f);
  EXPECT_EQ(StoredSettings::GetFloat("Coins", -1.f), 300.f);
  // This flag marks that the starting coins were handed out. With it set, a later run keeps the
  // balance it finds, as the next test shows with 42.5.
  EXPECT_EQ(StoredSettings::GetInt("firstTimeUpdate", 0), 1);
  EXPECT_EQ(Text(Find("CoinsText")->Get<TextLabel>()), "300");
}

TEST_F(StoreTest, ALaterRunKeepsTheBalanceItFinds) {
  Preset([] {
    StoredSettings::SetFloat("Coins", 42.5f);
    StoredSettings::SetInt("firstTimeUpdate", 1);
  });
  Start();
  EXPECT_EQ(Coins().GetCoins(), 42.5f);
  EXPECT_EQ(Text(Find("CoinsText")->Get<TextLabel>()), "42.5");
}

TEST_F(StoreTest, SpendingTheWholeBalanceLeavesNothingAndCountsAsTheDaysExpense) {
  Start();
  // Spending exactly the balance is the upper limit that is still allowed, so no alert may appear.
  ASSERT_TRUE(Coins().SubtractCoins(300.f));
  EXPECT_EQ(Coins().GetCoins(), 0.f);
  EXPECT_EQ(Store().DailyExpenseValue, 300.f);
  EXPECT_EQ(Text(Find("CoinsText")->Get<TextLabel>()), "0");
  EXPECT_FALSE(Hud().LowBalanceMessageBox->Object().ActiveSelf());
}

TEST_F(StoreTest, ASpendBeyondTheBalanceIsRefusedWithTheLowBalanceAlertAndCostsNothing) {
  Start();
  CoinWatcher& watcher = Find("Player")->Add<CoinWatcher>();
  ASSERT_TRUE(Coins().SubtractCoins(120.f));
  // 300 - 120 leaves 180, and this asks for one cent more. The refusal must not touch the balance
  // or the expense, nor announce anything: the watcher hears just the first spend.
  EXPECT_FALSE(Coins().SubtractCoins(180.01f));
  EXPECT_EQ(Coins().GetCoins(), 180.f);
  EXPECT_EQ(Store().DailyExpenseValue, 120.f);  // only the spend that went through
  EXPECT_TRUE(Hud().LowBalanceMessageBox->Object().ActiveSelf());
  EXPECT_EQ(watcher.heard, (std::vector<std::pair<std::string, bool>>{{"Coins", false}}));
}

TEST_F(StoreTest, ASaleCreditsQuietlyAndAQuestRewardWithTheCoinAnimation) {
  Start();
  CoinWatcher& watcher = Find("Player")->Add<CoinWatcher>();
  SceneObject& anim = *Find("CoinGain");
  const SoundSource& payment = *AudioManager::Instance->CounterSounds[size_t(cashierSound::PaymentSucess)].sound.source;
  EXPECT_FALSE(payment.isPlaying());
  Store().AddRevenue(12.5f);
  EXPECT_TRUE(payment.isPlaying());
  EXPECT_FALSE(anim.ActiveSelf());
  Coins().AddCoins(50.f, true);
  EXPECT_TRUE(anim.ActiveSelf());
  // 300 + 12.5 + 50 = 362.5. The flag passed to AddCoins() travels with the event, which is why
  // the two entries below differ.
  EXPECT_EQ(Coins().GetCoins(), 362.5f);
  EXPECT_EQ(Text(Find("CoinsText")->Get<TextLabel>()), "362.5");
  EXPECT_EQ(watcher.heard, (std::vector<std::pair<std::string, bool>>{{"Coins", false}, {"Coins", true}}));
}

TEST_F(StoreTest, TheCoinDisplayShowsTheBalanceToTheCentRoundingHalvesToEven) {
  Start();
  CurrencyUi& display = *Find("Coins")->Get<CurrencyUi>();
  struct Case {
    float stored;
    const char* shown;
  };
  // A half cent goes to the even neighbour: 12.345 is 1234.5 cents and becomes 1234, while 0.135
  // is 13.5 cents and becomes 14. Trailing zeros are dropped.
  const Case cases[] = {{12.345f, "12.34"}, {0.125f, "0.12"}, {0.135f, "0.14"}, {100.f, "100"}, {3.75f, "3.75"}, {12.5f, "12.5"}};
  for (const Case& c : cases) {
    // Writing the setting directly announces nothing, so the display has to be updated by hand.
    StoredSettings::SetFloat("Coins", c.stored);
    display.UpdateCoinsUi("Coins", false);
    EXPECT_EQ(Text(display._coinsText), c.shown) << c.stored;
  }
}

TEST_F(StoreTest, AfterANewGameTheDisplayReadsZeroWhileSpendingUsesTheStartingBalance) {
  Start();
  Coins().AddCoins(25.f, false);
  StoredSettings::DeleteAll();  // a new game within the same run
  CurrencyUi& display = *Find("Coins")->Get<CurrencyUi>();
  display.UpdateCoinsUi("Coins", false);
  EXPECT_EQ(Text(display._coinsText), "0");
  // With the setting gone, the manager falls back to its starting value while the display reads 0.
  // The next spend works from 300, stores 300 - 20 = 280 and brings the two together again.
  EXPECT_EQ(Coins().GetCoins(), 300.f);
  ASSERT_TRUE(Coins().SubtractCoins(20.f));
  EXPECT_EQ(StoredSettings::GetFloat("Coins", -1.f), 280.f);
  EXPECT_EQ(Text(display._coinsText), "280");
}

// Outside the store (menus) there is no store manager to refuse a spend.
class CurrencyOutsideTheStoreTest : public EngineTest {
 protected:
  TestFolder folder;
  void SetUp() override {
    // The settings are opened before the manager is created, since it reads and stores its balance
    // through them.
    StoredSettings::Open(folder.Path());
    engine.BeginBuild();  // as a scene builds it: the scene's values are in before it is created
    engine.Create("CurrencyManager").Add<CurrencyManager>()._CoinDefaultValue = 100;
    engine.EndBuild();
  }
  void TearDown() override { StoredSettings::Close(); }
};

TEST_F(CurrencyOutsideTheStoreTest, ASpendBeyondTheBalanceIsOnlyLoggedAndStillAnswersYes) {
  LogCapture log;
  // Without a store the answer is true even though nothing was deducted: the balance stays at 100
  // and only a warning is logged. The return value alone therefore does not tell a caller that
  // coins were taken.
  EXPECT_TRUE(Coins().SubtractCoins(150.f));
  EXPECT_EQ(Coins().GetCoins(), 100.f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'dont have enough coins"));
  EXPECT_TRUE(Coins().SubtractCoins(60.f));
  EXPECT_EQ(Coins().GetCoins(), 40.f);
}

TEST_F(CurrencyOutsideTheStoreTest, ASecondManagerRemovesItselfAndLeavesTheBalanceAlone) {
  CurrencyManager* first = CurrencyManager::Instance;
  ASSERT_TRUE(Coins().SubtractCoins(30.f));
  engine.BeginBuild();
  SceneObject& copy = engine.Create("CurrencyManager copy");
  // The default of 5000 makes it obvious if the copy ever took over. The first manager's balance
  // must stay at 100 - 30 = 70, also after the frame in which the copy is removed.
  copy.Add<CurrencyManager>()._CoinDefaultValue = 5000;
  engine.EndBuild();
  EXPECT_EQ(CurrencyManager::Instance, first);
  EXPECT_TRUE(copy.IsDestroying());
  Frames(1);
  EXPECT_EQ(Coins().GetCoins(), 70.f);
}

// The rewarded advertisement that speeds a delivery up, against the local stand-in network:
// it loads after a delay, shows a full-screen card, rewards the player who watches it through,
// and says so when none is ready or when it was closed early.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/AutopilotHands.h"
#include "frontend/RewardedAdController.h"
#include "ordering/Arrivals.h"
#include "ordering/DeliveryManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"
#include "shelves/BoxContainer.h"
#include "store/Barcode.h"

namespace {
constexpr int kFreezer = FurnitureCode(furnitureType::Freezer);  // 60 s on its way


class RewardedAdTest : public StoreTest {
 protected:
  // Its boxes are how the tests tell whether a delivery has come: the list stays empty until one
  // arrives.
  Arrivals arrivals;
  DeliveryManager& Deliveries() { return *DeliveryManager::Instance; }
  RewardedAdController& Ads() { return *RewardedAdController::_instance; }
  AdNetwork& Network() { return *AdNetwork::Current(); }
  // the network told how to behave, and the controller's advertisement (once the first load is
  // answered) loaded again under it
  void Reload(AdNetworkConfig config) {
    // The wait is measured with the load time still in force, so it has to come before the config
    // is replaced. LoadAd comes last so that the new load runs under the new config.
    game->AdvanceSeconds(Network().Config().loadSeconds + 0.1f);
    Network().Config() = config;
    Ads().LoadAd();
  }
  // A failed ASSERT in here leaves only this helper, and the calling test runs on.
  void PressAdOption() {
    ASSERT_TRUE(Deliveries().DeliverAdStatsBox->IsActive());
    ASSERT_TRUE(Deliveries().DeliverAdStatsBox->Get<Button>()->Click());
  }
};
}  // namespace

TEST_F(RewardedAdTest, WatchingTheAdvertisementThroughDeliversTheBoxAtOnce) {
  Start();
  ASSERT_NE(RewardedAdController::_instance, nullptr);
  EXPECT_FALSE(Ads().IsAdReady()) << "a load takes its time";
  game->AdvanceSeconds(Network().Config().loadSeconds + 0.1f);
  ASSERT_TRUE(Ads().IsAdReady());

  ASSERT_TRUE(Deliveries().AddDelivery(kFreezer));
  EXPECT_TRUE(Deliveries().DeliverAdStatsBox->IsActive()) << "an advertisement is ready: offered";
  EXPECT_FALSE(Deliveries().DeliverCoinStatsBox->IsActive());
  const float coins = StoredSettings::GetFloat("Coins", 0.f);
  PressAdOption();
  game->Advance(2);
  ASSERT_TRUE(Network().Showing());
  ASSERT_NE(Find("Advertisement"), nullptr);
  // the card covers the game: a press where the offer lies beneath does not reach it (it would
  // ask for a second advertisement over the first)
  const Canvas& hud = *Hud().Object().Get<Canvas>();
  const Vec2 offer = ScreenRect(*Deliveries().DeliverAdStatsBox->Get<UiRect>(), hud.ScaleFactor(hud.Screen())).Center();
  EXPECT_EQ(UiButtonAt(game->GetEngine(), offer), nullptr);
  game->AdvanceSeconds(Network().Config().watchSeconds - 0.5f);
  EXPECT_EQ(arrivals.boxes.size(), 0u) << "not before the end";
  game->AdvanceSeconds(0.8f);
  EXPECT_TRUE(Ads().userEarned);
  EXPECT_EQ(arrivals.boxes.size(), 1u) << "the reward is the box";
  EXPECT_FLOAT_EQ(StoredSettings::GetFloat("Coins", 0.f), coins) << "for free";

  // closed with Esc (the card's way back); a next advertisement loads
  game->GetInput().InjectKeyPress(Key::Escape);
  game->Advance(2);
  EXPECT_FALSE(Network().Showing());
  game->AdvanceSeconds(1.2f);
  EXPECT_FALSE(Ads().AdSkippedPanel->IsActive()) << "rewarded: nothing was skipped";
  game->AdvanceSeconds(Network().Config().loadSeconds);
  EXPECT_TRUE(Ads().IsAdReady());
}

TEST_F(RewardedAdTest, ClosingEarlyGivesNothingAndSaysSoASecondLater) {
  Start();
  game->AdvanceSeconds(Network().Config().loadSeconds + 0.1f);
  ASSERT_TRUE(Deliveries().AddDelivery(kFreezer));
  PressAdOption();
  game->AdvanceSeconds(1.f);
  ASSERT_TRUE(Find("CloseAd")->Get<Button>()->Click());
  game->Advance(2);
  EXPECT_FALSE(Network().Showing());
  // Too early for the notice, since only two frames have run since the close. The 1.1 s below take
  // it past the one-second delay.
  EXPECT_FALSE(Ads().AdSkippedPanel->IsActive());
  game->AdvanceSeconds(1.1f);
  EXPECT_TRUE(Ads().AdSkippedPanel->IsActive());
  EXPECT_EQ(arrivals.boxes.size(), 0u);
  // Little more than 2 s of a 60 s delivery have been played, so well over 50 must be left unless
  // the delivery was sped up.
  EXPECT_GT(Deliveries().wait_Time, 50.f) << "the countdown goes on";
}

TEST_F(RewardedAdTest, ANetworkThatFailsOrIsSlowLeavesTheCoinsToSpeedUpWith) {
  struct Case {
    const char* what;
    AdNetworkConfig config;
  };
  const Case cases[] = {
      {"loads fail", AdNetworkConfig::Parse("fail")},
      {"loads are slow", AdNetworkConfig::Parse("slow")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Forget();
    Start();
    // Capturing starts after the store is up, so the error looked for below was logged during this
    // case and not by its start.
    LogCapture log;
    Reload(c.config);
    // Both cases must still be without an advertisement after this wait, one because its load
    // failed and the other because its load is still running.
    game->AdvanceSeconds(2.f);
    EXPECT_FALSE(Ads().IsAdReady());
    ASSERT_TRUE(Deliveries().AddDelivery(kFreezer));
    // The two options exclude each other: with no advertisement ready, the coins are offered in
    // its place, the reverse of the first test.
    EXPECT_TRUE(Deliveries().DeliverCoinStatsBox->IsActive());
    EXPECT_FALSE(Deliveries().DeliverAdStatsBox->IsActive());
    // asked anyway (a binding may): the notice, a log line, another load
    Deliveries().SpeedUpAdShow();
    EXPECT_TRUE(Ads().AdNotAvailablePanel->IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rewarded ad is not ready yet."));
    EXPECT_FALSE(Network().Showing());
    EXPECT_EQ(arrivals.boxes.size(), 0u);
  }
  // a show that fails to open reports the failure and loads again
  Forget();
  Start();
  game->AdvanceSeconds(Network().Config().loadSeconds + 0.1f);
  // Set only after the first load has succeeded, so the advertisement is ready and its option is
  // offered. What fails is the opening, not the load.
  Network().Config().failShows = true;
  int failures = 0;
  // The event calls a member function on an object, so the count is kept behind a pointer to the
  // local variable.
  struct Counter {
    int* n;
    void Failed() { ++*n; }
  } counter{&failures};
  RewardedAdController::OnAdFailed.Subscribe(&counter, &Counter::Failed);
  ASSERT_TRUE(Deliveries().AddDelivery(kFreezer));
  PressAdOption();
  game->Advance(2);
  // The event holds on to the address of counter, a local, so the subscription has to end before
  // this test returns.
  RewardedAdController::OnAdFailed.UnsubscribeAll(&counter);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(Network().Showing());
  EXPECT_EQ(arrivals.boxes.size(), 0u);
}

TEST(AdNetworkConfigTest, ModesReadFromTheOptionOrTheEnvironment) {
  EXPECT_TRUE(AdNetworkConfig::Parse("fail").failLoads);
  EXPECT_GT(AdNetworkConfig::Parse("slow").loadSeconds, AdNetworkConfig{}.loadSeconds);
  // Modes are separated by commas and add up. The word showfail must set failShows alone, although
  // it contains the word fail, so words have to be matched whole.
  const AdNetworkConfig mixed = AdNetworkConfig::Parse("slow,showfail");
  EXPECT_TRUE(mixed.failShows);
  EXPECT_FALSE(mixed.failLoads);
  LogCapture log;
  // An unknown word changes neither failure flag and is named in a warning.
  const AdNetworkConfig odd = AdNetworkConfig::Parse("loud");
  EXPECT_FALSE(odd.failLoads || odd.failShows);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "loud"));
  // The last argument, 1, replaces a value already set outside the test.
  setenv("MINIMART_ADS", "fail", 1);
  EXPECT_TRUE(AdNetworkConfig::FromOptionOrEnvironment("").failLoads);
  // The option replaces the environment's modes and is not merged with them: with fail still set
  // there, slow leaves failLoads off.
  EXPECT_FALSE(AdNetworkConfig::FromOptionOrEnvironment("slow").failLoads) << "the option wins";
  // The environment belongs to the whole process, so a value left behind would reach tests that
  // run after this one.
  unsetenv("MINIMART_ADS");
}

// The autopilot taps things in the world as a player does: never through a button of the HUD
// that lies over them (here the offer of an advertisement over a product it wants to scan).
TEST_F(RewardedAdTest, TheAutopilotDoesNotTapThroughTheHudsButtonsOntoTheWorld) {
  Start();
  game->AdvanceSeconds(Network().Config().loadSeconds + 0.1f);
  ASSERT_TRUE(Deliveries().AddDelivery(kFreezer));
  game->Advance(1);
  ASSERT_TRUE(Deliveries().DeliverAdStatsBox->IsActive());
  const Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  const Canvas& hud = *Hud().Object().Get<Canvas>();
  const Rect offer = ScreenRect(*Deliveries().DeliverAdStatsBox->Get<UiRect>(), hud.ScaleFactor(hud.Screen()));
  const auto inWorld = [&](Vec2 screen) {
    const Ray ray = camera->ScreenPointToRay(screen);
    return ray.origin + ray.direction * 2.f;
  };
  game->GetInput().SetCursorCaptured(false);  // as at the counter: the mouse points at the screen
  AutopilotHands hands(*game);
  EXPECT_FALSE(hands.TapWorld(inWorld(offer.Center()))) << "hidden under the offer";
  game->Advance(2);
  EXPECT_FALSE(Network().Showing()) << "the offer was not pressed";
  // just inside the offer's edge it taps beside it, off the button
  EXPECT_TRUE(hands.TapWorld(inWorld({offer.x + offer.width - 4.f, offer.Center().y})));
  hands.Frame();
  game->Advance(2);
  EXPECT_FALSE(Network().Showing());
}

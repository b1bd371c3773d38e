/*
 * Loads a rewarded ad ahead of need, shows it on request and starts loading another once it closes
 * or fails to open. The load callback stores the ad and attaches its handlers, and those handlers
 * start the next load. A failed load is not repeated by itself; the next ShowAd that finds nothing
 * ready tries again. userEarned links the steps: ShowAd clears it, the ad's callbacks set it, and
 * the check after closing reads it.
 */
#include "frontend/RewardedAdController.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"

void RewardedAdController::OnCreated() {
  if (!ClaimInstance(_instance, this)) {
    Object().Destroy();
    return;
  }
  Object().KeepAcrossScenes();
}

void RewardedAdController::OnStart() {
  // A duplicate that could not claim the instance must not load an ad of its own.
  if (_instance != this) return;
  if (!shouldWaitBeforeLoading) LoadAd();
}

void RewardedAdController::OnDestroyed() {
  DestroyAd();
  ReleaseInstance(_instance, this);
}

bool RewardedAdController::IsAdReady() const { return _rewardedAd && _rewardedAd->CanShowAd(); }

void RewardedAdController::LoadAd() {
  // The old ad goes before the network is checked, so after a failed load IsAdReady stays false
  // until a later load succeeds.
  if (_rewardedAd) {
    Log::Info("Destroying rewarded ad.");
    DestroyAd();
  }
  AdNetwork* network = AdNetwork::Current();
  if (!network) {
    Log::Error("Rewarded ad failed to load an ad with error : there is no advertising network in this run");
    return;
  }
  Log::Info("Loading rewarded ad.");
  Ref<RewardedAdController> self(this);  // the answer may come after this controller is gone
  network->Load(showTestAds ? testRewardedId : _RewardedAdId,
                [self](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                  RewardedAdController* controller = self.get();
                  if (!controller) return;
                  if (!error.empty()) {
                    Log::Error("Rewarded ad failed to load an ad with error : " + error);
                    return;
                  }
                  if (!ad) {
                    Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
                    return;
                  }
                  Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
                  controller->_rewardedAd = std::move(ad);
                  controller->attachHandlers(*controller->_rewardedAd);
                });
}

void RewardedAdController::ShowAd() {
  userEarned = false;
  if (IsAdReady()) {
    Log::Info("Showing rewarded ad.");
    Ref<RewardedAdController> self(this);
    _rewardedAd->Show([self](const AdReward& reward) {
      // Runs outside the check on self, so listeners get the reward even if the controller is
      // gone; they run before userEarned is set.
      OnReward.Invoke();
      if (RewardedAdController* controller = self.get()) controller->userEarned = true;
      Log::Info("Rewarded ad granted a reward: " + NumberText::GeneralText(float(reward.amount)) + " " + reward.type);
    });
    return;
  }
  if (AdNotAvailablePanel) AdNotAvailablePanel->SetActive(true);
  // The request is not remembered: an ad loaded here waits for another ShowAd call.
  LoadAd();
  Log::Error("Rewarded ad is not ready yet.");
}

void RewardedAdController::DestroyAd() {
  if (_rewardedAd) _rewardedAd->Destroy();
  _rewardedAd.reset();
}

void RewardedAdController::LogResponseInfo() {
  if (_rewardedAd) Log::Info("Rewarded ad response : " + _rewardedAd->GetResponseInfo());
}

void RewardedAdController::CHECKSKIPPED() {
  if (!userEarned && AdSkippedPanel) AdSkippedPanel->SetActive(true);
}

Sequence RewardedAdController::checkSkippedLater() {
  // A reward reported after the ad closed still counts if it arrives within this delay.
  co_await WaitReal(skippedCheckDelay);  // real time: a paused game still tells the player
  CHECKSKIPPED();
}

void RewardedAdController::attachHandlers(FullScreenAd& ad) {
  Ref<RewardedAdController> self(this);
  ad.OnAdPaid = [self](long value, const std::string& currency) {
    if (RewardedAdController* controller = self.get()) controller->userEarned = true;
    Log::Info("Rewarded ad paid " + std::to_string(value) + " " + currency + ".");
  };
  ad.OnAdImpressionRecorded = [] { Log::Info("Rewarded ad recorded an impression."); };
  ad.OnAdClicked = [] { Log::Info("Rewarded ad was clicked."); };
  ad.OnAdFullScreenContentOpened = [] { Log::Info("Rewarded ad full screen content opened."); };
  ad.OnAdFullScreenContentClosed = [self] {
    Log::Info("Rewarded ad full screen content closed.");
    RewardedAdController* controller = self.get();
    if (!controller) return;
    controller->StartSequence(controller->checkSkippedLater());
    // Loading leaves userEarned alone, so the check started above still judges the ad that just
    // closed.
    controller->LoadAd();
  };
  ad.OnAdFullScreenContentFailed = [self](const std::string& error) {
    Log::Error("Rewarded ad failed to open full screen content with error : " + error);
    if (RewardedAdController* controller = self.get()) controller->LoadAd();
    OnAdFailed.Invoke();
  };
}

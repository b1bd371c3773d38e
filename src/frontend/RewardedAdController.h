#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class FullScreenAd;

// Offers rewarded advertisements: loads one from the advertising network, shows it on request
// and raises OnReward when the player has earned the reward. A caller clears OnReward, adds
// its own listener, then calls ShowAd. Everything the network reports is handled on the main
// thread. Kept across scene loads; a later copy removes itself.
class RewardedAdController : public Component {
 public:
  // scene data
  std::string _RewardedAdId = "rewarded-live";   ///< the live rewarded unit
  std::string testRewardedId = "rewarded-test";  ///< the test rewarded unit
  bool showTestAds = false;              ///< use the test unit (the ads manager's setting)
  // optional notices, shown by the controller; they belong to a scene, the controller outlives it
  Ref<SceneObject> AdSkippedPanel;       ///< "closed before the reward"
  Ref<SceneObject> AdNotAvailablePanel;  ///< "no advertisement ready"
  bool shouldWaitBeforeLoading = false;  ///< leave the first load to the ads manager
  float skippedCheckDelay = 1.f;         ///< seconds after closing before the skipped check

  static inline RewardedAdController* _instance = nullptr;

  // events: listeners are replaced by each caller
  static inline Event<> OnReward;
  static inline Event<> OnAdFailed;

  // state
  bool userEarned = false;

  // operations
  void LoadAd();
  void ShowAd();
  void DestroyAd();
  void LogResponseInfo();
  void CHECKSKIPPED();
  bool IsAdReady() const;  // an advertisement is loaded and the network can show it now

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void attachHandlers(FullScreenAd& ad);
  Sequence checkSkippedLater();

  std::shared_ptr<FullScreenAd> _rewardedAd;
};

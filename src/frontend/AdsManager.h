#pragma once
#include "platform/core/Component.h"

// The advertising service. No advertising platform is connected yet, so no advertisement is
// ever loaded: a request to show one is answered as the service answers when none is ready.
class AdsManager : public Component {
 public:
  static inline AdsManager* instance = nullptr;

  void ShowInterstitialAd();  // nothing before the tutorial or with ads off

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};

#pragma once
#include "platform/core/Component.h"

// Hands a scene's two rewarded-advertisement notices to the controller, which is kept across
// scenes and so cannot be given them when it is made: the notice that no advertisement is
// ready and the one that an advertisement was closed before its reward.
class RewardedAdNotices : public Component {
 public:
  // scene data
  SceneObject* AdSkippedPanel = nullptr;
  SceneObject* AdNotAvailablePanel = nullptr;

 protected:
  void OnStart() override;
};

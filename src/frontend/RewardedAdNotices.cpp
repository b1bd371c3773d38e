/*
 * Gives the scene's two notice panels to the ad controller at start; with no controller it logs a
 * warning and assigns nothing.
 */
#include "frontend/RewardedAdNotices.h"

#include "frontend/RewardedAdController.h"
#include "platform/core/Log.h"

void RewardedAdNotices::OnStart() {
  RewardedAdController* controller = RewardedAdController::_instance;
  if (!controller) {
    Log::Warning("RewardedAdNotices: there is no rewarded-ad controller to show these notices");
    return;
  }
  controller->AdSkippedPanel = AdSkippedPanel;
  controller->AdNotAvailablePanel = AdNotAvailablePanel;
}

/*
 * Holds a single instance across scene changes, destroying its own object when the claim fails. A
 * request for an interstitial ends silently if either stored setting rules it out, otherwise in a
 * log line.
 */
#include "frontend/AdsManager.h"

#include "persistence/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/StoredSettings.h"

void AdsManager::OnCreated() {
  if (!ClaimInstance(instance, this)) {
    Object().Destroy();
    return;
  }
  Object().KeepAcrossScenes();
}

void AdsManager::OnDestroyed() { ReleaseInstance(instance, this); }

void AdsManager::ShowInterstitialAd() {
  if (StoredSettings::GetInt(SettingsKeys::TutorialPlayed, SettingsKeys::TutorialPlayedDefault) == 0) return;
  if (StoredSettings::GetInt(SettingsKeys::adsOff, 0) == 1) return;
  Log::Error("Interstitial ad is not ready yet.");
}

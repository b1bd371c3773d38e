#include "world/EnvironmentManager.h"

#include "hud/UIManager.h"
#include "platform/core/SceneObject.h"
#include "store/StoreManager.h"

void EnvironmentManager::OnStart() { Instance = this; }

void EnvironmentManager::OnDestroyed() { ReleaseInstance(Instance, this); }

void EnvironmentManager::SkipTimeToNextMorning() {
  isTimePaused = false;
  if (UIManager::Instance && UIManager::Instance->EndDay) UIManager::Instance->EndDay->SetActive(false);
  timeOfDay = 30.f - 24.f;
  if (StoreManager::Instance) StoreManager::Instance->canOpen = true;
}

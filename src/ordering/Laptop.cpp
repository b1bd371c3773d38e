#include "ordering/Laptop.h"

#include "frontend/AdsManager.h"
#include "hud/UIManager.h"
#include "platform/core/SceneObject.h"

void Laptop::OnStart() { Instance = this; }

void Laptop::OnDestroyed() { ReleaseInstance(Instance, this); }

void Laptop::Power(bool Active) {
  if (MainPanel) MainPanel->SetActive(Active);
  if (LaptopCam) LaptopCam->SetActive(Active);
  if (UIManager::Instance) UIManager::Instance->PlayerInteractions(!Active);
  if (Active) {
    TaskEvent.Invoke(LaptopTask::UseLaptop);
    return;
  }
  if (UIManager::Instance) UIManager::Instance->ActivateBtn(taskType::UseLaptop, false);
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
  TaskEvent.Invoke(LaptopTask::LeaveLaptop);
}

void Laptop::OnLevelUp() {}

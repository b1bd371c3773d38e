/*
 * Keeps the coin balance in the stored settings and holds no copy in memory, so a read sees the
 * last write. Credits and spends store the new balance first and then announce the currency's key,
 * so a listener can read the new amount at once. A spend passes CanSpend before it is booked, and
 * SubtractCurrency checks the result once more.
 */
#include "store/CurrencyManager.h"

#include <cmath>

#include "hud/UIManager.h"
#include "persistence/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/StoredSettings.h"
#include "player/AudioManager.h"
#include "store/StoreManager.h"

void CurrencyManager::OnCreated() {
  if (ClaimInstance(Instance, this)) Object().KeepAcrossScenes();
  else Object().Destroy();
  // the very first run stores the starting balance, once
  if (!StoredSettings::HasKey(SettingsKeys::firstTimeUpdate)) {
    StoredSettings::SetFloat(_coinsPref, float(_CoinDefaultValue));
    StoredSettings::SetInt(SettingsKeys::firstTimeUpdate, 1);
  }
}

void CurrencyManager::OnDestroyed() { ReleaseInstance(Instance, this); }

float CurrencyManager::GetCoins() const {
  const float coins = StoredSettings::GetFloat(_coinsPref, float(_CoinDefaultValue));
  // A stored NaN or infinity reads as the starting balance.
  return std::isfinite(coins) ? coins : float(_CoinDefaultValue);
}

void CurrencyManager::AddCoins(float _coins, bool PlayAnim) {
  if (AudioManager::Instance) AudioManager::Instance->PlayCounterSound(cashierSound::PaymentSucess);
  AddCurrency(_coinsPref, _coins, PlayAnim);
}

bool CurrencyManager::CanSpend(float _coins) {
  // A balance equal to the price is enough.
  if (!StoreManager::Instance || GetCoins() >= _coins) return true;
  if (UIManager::Instance) UIManager::Instance->LowBalanceAlert();
  return false;
}

bool CurrencyManager::SubtractCoins(float _coins) {
  if (!CanSpend(_coins)) return false;
  StoreManager* store = StoreManager::Instance;
  if (store) store->DailyExpenseValue += _coins;
  if (AudioManager::Instance) AudioManager::Instance->PlayCounterSound(cashierSound::PaymentSucess);
  SubtractCurrency(_coinsPref, _coins);
  return true;
}

void CurrencyManager::AddCurrency(const std::string& _pref, float _value, bool PlayAnim) {
  const float next = StoredSettings::GetFloat(_pref, GetCoins()) + _value;
  StoredSettings::SetFloat(_pref, next);
  coinsChangedEvent.Invoke(_pref, PlayAnim);
}

void CurrencyManager::SubtractCurrency(const std::string& _pref, float _value) {
  const float next = StoredSettings::GetFloat(_pref, GetCoins()) - _value;
  // A balance of 10 less 12 gives -2, so nothing is stored and no change is announced; ending at
  // exactly 0 is allowed.
  if (next < 0.f) {
    Log::Warning("'dont have enough coins");
    return;
  }
  StoredSettings::SetFloat(_pref, next);
  coinsChangedEvent.Invoke(_pref, false);
}

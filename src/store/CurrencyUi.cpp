/*
 * Keeps a label in step with a stored amount by listening for changes while enabled, and fills it
 * at start if no change came first.
 */
#include "store/CurrencyUi.h"

#include "persistence/SettingsKeys.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "store/CurrencyManager.h"

void CurrencyUi::OnEnabled() { CurrencyManager::coinsChangedEvent.Subscribe(this, &CurrencyUi::UpdateCoinsUi); }

void CurrencyUi::OnDisabled() { CurrencyManager::coinsChangedEvent.Unsubscribe(this, &CurrencyUi::UpdateCoinsUi); }

void CurrencyUi::OnStart() {
  if (_updatedOnce) return;
  UpdateCoinsUi(CurrencyManager::Instance ? CurrencyManager::Instance->_coinsPref : std::string(SettingsKeys::Coins), false);
}

void CurrencyUi::UpdateCoinsUi(std::string _currencyName, bool showAnim) {
  if (!_coinsText) return;
  // The event carries the key, not the amount; reading it here works because the manager stores
  // before it announces.
  const float value = StoredSettings::GetFloat(_currencyName, 0.f);
  _coinsText->text = NumberText::GeneralText(NumberText::RoundToCents(value));
  _updatedOnce = true;
  if (showAnim && Anim) Anim->SetActive(true);
}

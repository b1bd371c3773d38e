#pragma once
#include <string>

#include "platform/core/Component.h"
#include "persistence/SettingsKeys.h"
#include "platform/core/Event.h"

// The single owner of the player's coins, kept in the stored settings and read at every use.
// Every credit and spend goes through it and is announced. Kept across scene loads; a later
// copy removes itself.
class CurrencyManager : public Component {
 public:
  static inline CurrencyManager* Instance = nullptr;

  // events
  static inline Event<std::string, bool> coinsChangedEvent;  ///< (currency key, play the coin animation)

  // scene data
  std::string _coinsPref{SettingsKeys::Coins};  ///< stored-settings key of the balance
  int _CoinDefaultValue = 0;         ///< a new player's balance

  // operations
  float GetCoins() const;
  void AddCoins(float _coins, bool PlayAnim);
  // In the store: refused (false, with the low-balance alert) when the balance is short, else
  // booked as the day's expense. Outside the store only a spend below zero is refused, and the
  // answer is true regardless.
  bool SubtractCoins(float _coins);
  // What SubtractCoins would answer, the low-balance alert included, without spending: for a
  // purchase that has more to get right before its coins are taken.
  bool CanSpend(float _coins);
  void AddCurrency(const std::string& _pref, float _value, bool PlayAnim);
  void SubtractCurrency(const std::string& _pref, float _value);  // never below zero

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};

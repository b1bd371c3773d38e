#pragma once
#include "platform/core/Component.h"
#include "quests/questType.h"

class TextLabel;

// What the licence and expansion blocks of the laptop's management view share: a price, a buy
// button, the purchased and locked marks, and the lock by store level, re-checked whenever
// the laptop initializes its blocks (at start and after each level-up).
class UpgradeBlock : public Component {
 public:
  // scene data
  TextLabel* Total = nullptr;            ///< the price
  TextLabel* RequiredLevelTxt = nullptr; ///< editor content; the code leaves it alone
  SceneObject* PurcheseBtn = nullptr;    ///< the buy button
  SceneObject* Purchased = nullptr;      ///< shown once bought
  SceneObject* Locked = nullptr;         ///< shown while the store's level is too low

  // state
  float _price = -1.f;      ///< coins
  bool wasLocked = false;   ///< the lock seen by the last initialization
  bool isPurchased = false; ///< owned

  bool isBuyable() const { return !isPurchased && !wasLocked; }

 protected:
  // Shows the price, the marks and the buy button for a block needing requiredLevel, owned or
  // not; a block that was locked and is open now asks the quest manager for a priority quest.
  void applyState(float price, int requiredLevel, bool purchased, questType quest);
  // Pays the price; false (the currency shows the low-balance box) when the coins are short or
  // the price is no sum of coins.
  bool pay();
  void showBought();
};

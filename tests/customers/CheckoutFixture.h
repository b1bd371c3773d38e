#pragma once
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "app/Game.h"
#include "content/CheckoutCounter.h"
#include "customers/CashCounter.h"
#include "customers/CustomerAI.h"
#include "player/PlayerInteractor.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/CurrencyManager.h"
#include "store/StoreManager.h"

// The steps of a sale at the store's counter, for any test that runs the store (headless or in a
// window): customers made to stand in its line with products in hand, as if they had just shopped.
namespace CheckoutSteps {
inline CashCounter& Counter() { return *StoreManager::Instance->cashCounters.at(0); }
inline PlayerInteractor& Player() { return *PlayerInteractor::Instance; }

// a customer at its queue place holding units of these products, sent to the counter's line
inline CustomerAI& Shopper(const std::vector<int>& codes, paymentType pay = paymentType::Card) {
  return *CheckoutCounter::SendToLine(Counter(), codes, pay);
}
// the player behind the counter, through the interactor
inline void Serve() {
  Player().currentCashCounter = &Counter();
  Player().UseCounter();
}
inline void Scan(SceneObject* product) { Player().StartSequence(Counter().ScanItem(product)); }
inline void ScanAll(Game& game) {
  while (!Counter().ProdsToBeScanned.empty()) {
    Scan(Counter().ProdsToBeScanned.front());
    game.AdvanceSeconds(0.2f);
  }
  game.AdvanceSeconds(1.2f);  // the last beep and the pay clip up to the card held out
}
inline void Keys(const std::string& typed) {
  for (char c : typed) Counter().WriteMe(std::string(1, c));
}
// the change due, counted out of the drawer largest pieces first
inline void CountChange(int cents) {
  const std::vector<int>& pieces = Counter().Tray.Pieces;
  for (int i = 0; i < int(pieces.size()); ++i)
    for (; cents >= pieces[size_t(i)]; cents -= pieces[size_t(i)]) Counter().GiveChange(i);
}
}  // namespace CheckoutSteps

class CheckoutTest : public StoreTest {
 protected:
  void StartStore() {
    Preset([] { StoredSettings::SetInt("TutorialPlayed", 1); });
    streetPeople = false;  // only the customers the test sends, none of them reused meanwhile
    Start();
  }
  CashCounter& Counter() { return CheckoutSteps::Counter(); }
  PlayerInteractor& Player() { return CheckoutSteps::Player(); }
  float Coins() { return CurrencyManager::Instance->GetCoins(); }
  void Price(int code, float price) { Catalogue().ProductsData.at(size_t(code)).FixedPrice = price; }
  CustomerAI& Shopper(const std::vector<int>& codes, paymentType pay = paymentType::Card) { return CheckoutSteps::Shopper(codes, pay); }
  void Serve() { CheckoutSteps::Serve(); }
  void Scan(SceneObject* product) { CheckoutSteps::Scan(product); }
  void ScanAll() { CheckoutSteps::ScanAll(*game); }
  void Keys(const std::string& typed) { CheckoutSteps::Keys(typed); }
  // from a customer laid out at the counter to its card in the machine
  void ToCard(CustomerAI& ai) {
    ScanAll();
    ASSERT_TRUE(ai.HoldsOutPayment());
    Counter().CardTaken(*ai.MyInstatiatedCard);
    game->AdvanceSeconds(0.5f);
    ASSERT_TRUE(Counter().CardInMachine());
  }
};

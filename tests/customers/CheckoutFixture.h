#pragma once
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "customers/CashCounter.h"
#include "customers/CustomerAI.h"
#include "player/PlayerInteractor.h"
#include "store/CurrencyManager.h"

// The real store with its counter, and customers made to stand in its line with products in hand,
// as if they had just shopped.
class CheckoutTest : public StoreTest {
 protected:
  void StartStore() {
    Preset([] { StoredSettings::SetInt("TutorialPlayed", 1); });
    streetPeople = false;  // only the customers the test sends, none of them reused meanwhile
    Start();
  }
  CashCounter& Counter() { return *Store().cashCounters.at(0); }
  PlayerInteractor& Player() { return *PlayerInteractor::Instance; }
  float Coins() { return CurrencyManager::Instance->GetCoins(); }
  void Price(int code, float price) { Catalogue().ProductsData.at(size_t(code)).FixedPrice = price; }

  // a customer at its queue place holding units of these products, sent to the counter's line
  CustomerAI& Shopper(const std::vector<int>& codes, paymentType pay = paymentType::Card) {
    const Vec3 at = Counter().QueuePlace(int(Counter().CustomersWaitingInLine.size()));
    SceneObject* person = Pool().SpawnFromPool(objTypes::Customer, at, Vec3(0.f, -90.f, 0.f), nullptr);
    CustomerAI& ai = *person->Get<CustomerAI>();
    for (int code : codes) {
      SceneObject* unit = Pool().SpawnProduct(code, Vec3(0.f), Vec3(0.f), nullptr);
      unit->SetActive(false);
      unit->Place().SetParent(&person->Place(), false);
      ai.products.push_back(unit);
    }
    ai.ProductNeed = ai.ProductsTaken = int(codes.size());
    ai.isCustomer = true;
    ai.PaymentType = pay;
    ai.isPaying = true;
    ai.CurrentCashCounter = &Counter();
    Counter().AddWaitingCustomer(ai);
    return ai;
  }
  // the player behind the counter, through the interactor
  void Serve() {
    Player().currentCashCounter = &Counter();
    Player().UseCounter();
  }
  void Scan(SceneObject* product) { Player().StartSequence(Counter().ScanItem(product)); }
  void ScanAll() {
    while (!Counter().ProdsToBeScanned.empty()) {
      Scan(Counter().ProdsToBeScanned.front());
      game->AdvanceSeconds(0.2f);
    }
    game->AdvanceSeconds(1.2f);  // the last beep and the pay clip up to the card held out
  }
  void Keys(const std::string& typed) {
    for (char c : typed) Counter().WriteMe(std::string(1, c));
  }
  // from a customer laid out at the counter to its card in the machine
  void ToCard(CustomerAI& ai) {
    ScanAll();
    ASSERT_TRUE(ai.HoldsOutPayment());
    Counter().CardTaken(*ai.MyInstatiatedCard);
    game->AdvanceSeconds(0.5f);
    ASSERT_TRUE(Counter().CardInMachine());
  }
};

#pragma once
#include <vector>

#include "customers/CounterTask.h"

class CashCounter;
class CustomerAI;
class Scene;
class SceneObject;
class StoreManager;

// The checkout counter's behaviour on the counter the world builds: its queue, scanner, bill
// display, card machine and cash drawer, with the values of a quick, readable checkout.
namespace CheckoutCounter {
// Puts a CashCounter on `counter` (the world's counter and its named parts) and hands it to the
// store manager.
void Dress(SceneObject& counter, StoreManager& store);
// The bundle of notes a customer paying cash holds out (the "cash" template).
SceneObject& MakeCash(Scene& scene);
// A person from the people pool standing at the counter's next queue place with units of these
// products in hand, sent into the line as a customer done shopping (off any street path: once
// paid it goes back to the pool). None without a pool or a person.
CustomerAI* SendToLine(CashCounter& counter, const std::vector<int>& codes, paymentType pay);
// `count` such customers at the store's first counter, each with a product on offer (the
// drawing benchmark's queue); how many stand in line.
int LineUp(StoreManager& store, int count);
}  // namespace CheckoutCounter

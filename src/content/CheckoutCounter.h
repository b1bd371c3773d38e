#pragma once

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
}  // namespace CheckoutCounter

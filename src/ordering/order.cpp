/*
 * Queues one delivery per unit ordered; an Amount of zero queues none.
 */
#include "ordering/order.h"

#include "ordering/DeliveryManager.h"

void order::OrderDelivery() const {
  DeliveryManager* deliveries = DeliveryManager::Instance;
  if (!deliveries) return;
  for (int i = 0; i < Amount; ++i) deliveries->AddDelivery(OrderId);
}

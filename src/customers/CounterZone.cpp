/*
 * Forwards trigger entries and exits to the linked counter; without one they are ignored.
 */
#include "customers/CounterZone.h"

#include "customers/CashCounter.h"

void CounterZone::OnTriggerEnter(SceneObject& other) {
  if (Counter) Counter->PlayerEntered(other);
}

void CounterZone::OnTriggerExit(SceneObject& other) {
  if (Counter) Counter->PlayerLeft(other);
}

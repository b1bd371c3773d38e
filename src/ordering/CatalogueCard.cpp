#include "ordering/CatalogueCard.h"

#include "ordering/Laptop.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Widgets.h"

void CatalogueCard::showNumbers() {
  if (Amount) Amount->text = std::to_string(_amount);
  // to the cent, as coins are: the float product would read 28.800001 for 24 items at 1.2
  if (Total) Total->text = NumberText::GeneralText(NumberText::RoundToCents(OrderTotal()));
}

void CatalogueCard::Add(int amount) {
  const int n = _amount + amount;
  if (n < 0 || n > MaxAmount()) return;
  _amount = n;
  showNumbers();
}

void CatalogueCard::AddToCart() {
  if (Laptop::Instance) Laptop::Instance->AddToCart(id, _amount, OrderTotal());
  else Log::Warning("CatalogueCard: there is no laptop to take the order");
}

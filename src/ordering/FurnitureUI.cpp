/*
 * Copies a catalogue record onto a furniture card, keeping the price that OrderTotal multiplies by
 * the chosen amount.
 */
#include "ordering/FurnitureUI.h"

#include "platform/core/NumberText.h"
#include "platform/ui/Widgets.h"
#include "store/itemData.h"

void FurnitureUI::Initialize(const itemData& iData) {
  _price = iData.AvgCost;
  id = iData.BarCode;
  if (Avatar) Avatar->picture = iData.Avatar.name;
  if (ProductName) ProductName->text = iData.Name;
  if (UnitPrice) UnitPrice->text = NumberText::GeneralText(_price) + " $";
  showNumbers();
}

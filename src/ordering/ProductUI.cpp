/*
 * Fills a product card from its catalogue record, except for the storage type and item count,
 * which come from the product's box template.
 */
#include "ordering/ProductUI.h"

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Widgets.h"
#include "shelves/ProductContainer.h"
#include "store/productData.h"

void ProductUI::Initialize(const productData& iData) {
  id = iData.BarCode;
  if (ProductName) ProductName->text = iData.Name;
  if (Avatar) Avatar->picture = iData.Avatar.name;
  // the box template tells the storage and the items per box
  const std::optional<ProductContainer::Facts> box = ProductContainer::FactsOf(iData.Box.AsTemplate());
  // Not fatal: the card keeps its name, picture and price, with a blank storage type and 0 items.
  if (!box) Log::Warning("ProductUI: the box of " + iData.Name + " makes no product box; its card shows no box contents");
  if (StorageType) StorageType->text = box ? std::string(NameOf(box->storage)) : "";
  _price = iData.AvgCost;
  NumOfInstances = box ? box->slots : 0;
  if (UnitPrice) UnitPrice->text = NumberText::GeneralText(_price) + " $";
  if (NumOfInstancesInABox) NumOfInstancesInABox->text = std::to_string(NumOfInstances);
  // Called last, once the price and item count are set.
  showNumbers();
}

#include "ordering/ProductUI.h"

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Widgets.h"
#include "shelves/ProductContainer.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/productData.h"

void ProductUI::Initialize(const productData& iData) {
  id = iData.BarCode;
  if (ProductName) ProductName->text = iData.Name;
  if (Avatar) Avatar->picture = iData.Avatar.name;
  // the box template tells the storage and the items per box; the pool holds one to look at
  const ProductContainer* box = Quill_ObjectPooler::Instance ? Quill_ObjectPooler::Instance->LookAtBox(id) : nullptr;
  if (!box) Log::Warning("ProductUI: the box of " + iData.Name + " cannot be looked at; its card shows no box contents");
  if (StorageType) StorageType->text = box ? std::string(NameOf(box->storageType)) : "";
  _price = iData.AvgCost;
  NumOfInstances = box ? box->Limit : 0;
  if (UnitPrice) UnitPrice->text = NumberText::GeneralText(_price) + " $";
  if (NumOfInstancesInABox) NumOfInstancesInABox->text = std::to_string(NumOfInstances);
  showNumbers();
}

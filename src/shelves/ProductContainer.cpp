#include "shelves/ProductContainer.h"

#include "platform/core/SceneObject.h"

void ProductContainer::OnCreated() {
  Limit = int(Products.size());
  Type = boxtype::ProductBox;
  if (!Products.empty()) {
    Scale = Products.front()->Place().localScale;
    Rotation = Products.front()->Place().LocalEuler();
  }
}

void ProductContainer::OnDisabled() { NumberOfProducts = -1; }

void ProductContainer::init(int barcode, int NumOfProducts) { NumberOfProducts = NumOfProducts; }

bool ProductContainer::isEmpty() { return InstantiatedProducts.empty(); }

bool ProductContainer::isFull() { return int(InstantiatedProducts.size()) == Limit; }

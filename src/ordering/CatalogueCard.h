#pragma once
#include "platform/core/Component.h"

class Image;
class TextLabel;

// What the product and furniture cards of the laptop's market view share: the picture, name,
// unit price, the quantity chosen with minus and plus within 0..maximum, the total and the
// add-to-cart button. A kind of card says how a total is reckoned.
class CatalogueCard : public Component {
 public:
  // scene data
  int id = 0;                      ///< the item's barcode
  Image* Avatar = nullptr;
  TextLabel* ProductName = nullptr;
  TextLabel* UnitPrice = nullptr;  ///< "2.5 $"
  TextLabel* Amount = nullptr;
  TextLabel* Total = nullptr;

  // state
  float _price = 0.f;  ///< coins: one item (products) or one piece (furniture)
  int _amount = 1;     ///< the chosen quantity

  // operations
  void Add(int amount);  // ignored when the quantity would leave 0..maximum
  void AddToCart();      // one more cart line of the chosen quantity (the card keeps it)
  virtual int MaxAmount() const = 0;
  virtual float OrderTotal() const = 0;  // coins the chosen quantity costs

 protected:
  void showNumbers();
};

#pragma once
#include <string>
#include <vector>

#include "ordering/LaptopTask.h"
#include "ordering/order.h"
#include "ordering/productBlockUI.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"

class CartLineUI;
class DeliveryScriptable;
class ExpansionUIBlock;
class FurnitureUI;
class Image;
class LicenseUI;
class TextLabel;
struct Template;

// The in-store ordering terminal. Powered on, its close-up camera takes over and its screen
// covers the HUD: the market (product and furniture cards filling a cart) and the management
// view (licences, expansions). Checking out pays the cart's subtotal and queues every box or
// piece ordered as one delivery. Every step is broadcast for the tutorial.
class Laptop : public Component {
 public:
  // scene data
  DeliveryScriptable* AllData = nullptr;  ///< the catalogue; taken at start when not set
  SceneObject* LaptopCam = nullptr;       ///< close-up camera of the screen
  SceneObject* MainPanel = nullptr;       ///< the screen
  TextLabel* SubTotalTxt = nullptr;
  SceneObject* MarketPanel = nullptr;
  SceneObject* ManagmentPanel = nullptr;
  Image* MarketBtn = nullptr;
  Image* ManagmentBtn = nullptr;
  Placement* ProductsView = nullptr;
  Placement* FurnitureView = nullptr;
  Image* ProductsBtn = nullptr;
  Image* FurnitureBtn = nullptr;
  Placement* LicenseView = nullptr;
  Placement* ExpandView = nullptr;
  Image* LicenseBtn = nullptr;
  Image* ExpandBtn = nullptr;
  Color SelectedCol = Color::White();
  Color UnSelCol = Color::Hex(0x808080);
  std::vector<productBlockUI> ProductUIBlocks;    ///< group i: the cards of licence i
  std::vector<FurnitureUI*> FurnitureUIBlocks;    ///< card j: catalogue furniture j
  std::vector<LicenseUI*> LicenseUIBlocks;        ///< block j: catalogue licence j
  std::vector<ExpansionUIBlock*> ExpandUIBlocks;  ///< block j: catalogue expansion j
  // the cart as the player sees it: a row per line, the coins left after checking out
  Placement* CartList = nullptr;              ///< parent of the rows
  const Template* CartLineTemplate = nullptr; ///< one row (a CartLineUI), cloned as the cart grows
  TextLabel* CoinsAfterTxt = nullptr;         ///< coins left once the cart is paid
  TextLabel* CartHintTxt = nullptr;           ///< why checking out would be refused, or nothing
  Color AffordableCol = Color::White();
  Color ShortCol = Color::Red();

  // state
  std::vector<order> Orders;  ///< the cart, in the order the lines were added
  float SubTotal = 0.f;       ///< coins: the sum of the lines' totals
  bool isOn = false;          ///< between Power(true) and Power(false)

  static inline Laptop* Instance = nullptr;  ///< set at start, not when created

  // events
  static inline Event<LaptopTask> TaskEvent;

  // operations
  void Power(bool Active);
  void SelectMarket();
  void SelectManagment();
  void OpenProductsPanel();
  void OpenFurniturePanel();
  void OpenLicensePanel();
  void OpenExpansionPanel();
  void AddToCart(int OrderId, int Amount, float Total);
  // The checkout. Refused, with nothing changed, when the coins are short (the low-balance
  // box), when the subtotal is no sum of coins, or when the delivery queue could not take every
  // box (no coins are taken for a box that would not come).
  void Buy();
  void Clear();
  void OnLevelUp();  // re-initializes the licence and expansion blocks
  bool AllowLicenseQuest() const;
  bool AllowExpansionQuest() const;
  void SetProductsUI(int lT);  // the cards of licence lT are shown
  void initialize();

 protected:
  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void select(Image* chosen, Image* other, SceneObject* shown, SceneObject* hidden, LaptopTask task);
  void showSubTotal();
  void showCart();
  void onCoinsChanged(std::string currency, bool animate);
  std::vector<int> boxesInCart() const;  // every box of every line, in cart order (stops past the queue's limit)

  std::vector<CartLineUI*> m_rows;  // rows made so far; the first Orders.size() are shown
};

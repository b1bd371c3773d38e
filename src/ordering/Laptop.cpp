/*
 * Runs the ordering screen: it binds catalogue records to cards and blocks by position, switches
 * the views, and turns the cart into deliveries. AddToCart appends to Orders and SubTotal, which
 * must change together because showCart and Buy rely on both. Buy expands the lines into single
 * barcodes, runs every check that can refuse, has the DeliveryManager queue and save the boxes,
 * and only then takes the coins and clears the cart. A licence purchase comes back through
 * SetProductsUI to reveal its cards.
 */
#include "ordering/Laptop.h"

#include <cmath>

#include "frontend/AdsManager.h"
#include "hud/UIManager.h"
#include "ordering/CartLineUI.h"
#include "ordering/DeliveryManager.h"
#include "ordering/ExpansionUIBlock.h"
#include "ordering/FurnitureUI.h"
#include "ordering/LicenseUI.h"
#include "ordering/ProductUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"
#include "player/ThirdPersonController.h"
#include "store/CurrencyManager.h"
#include "store/DeliveryScriptable.h"

namespace {
void Show(SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void Tint(Image* button, const Color& color) {
  if (button) button->color = color;
}
}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void Laptop::OnStart() {
  Instance = this;
  initialize();
}

// Bound only while enabled, and undone in OnDisabled, so a change of coins redraws the cart's
// remaining balance without a disabled laptop being called.
void Laptop::OnEnabled() { CurrencyManager::coinsChangedEvent.Subscribe(this, &Laptop::onCoinsChanged); }

void Laptop::OnDisabled() { CurrencyManager::coinsChangedEvent.Unsubscribe(this, &Laptop::onCoinsChanged); }

void Laptop::OnDestroyed() { ReleaseInstance(Instance, this); }

// The store manager starts before the laptop (it is created first), so the level and the
// purchased flags read here are the stored ones.
void Laptop::initialize() {
  if (!AllData) AllData = &DeliveryScriptable::Load();
  DeliveryScriptable& catalogue = *AllData;
  showSubTotal();
  // k runs on across the groups, so cards take products in catalogue order: if group 0 has 4
  // cards, the first card of group 1 gets product 4. Adding or removing a card therefore shifts
  // every product after it.
  size_t k = 0;
  for (const productBlockUI& group : ProductUIBlocks)
    for (ProductUI* card : group.ProductUIBlocks) {
      if (k >= catalogue.ProductsData.size()) {
        Log::Error("Laptop: there are more product cards than catalogue products");
        return;
      }
      const productData& product = catalogue.ProductsData[k++];
      // The index has already moved on, so an empty slot uses up its product and the cards behind
      // it keep theirs.
      if (!card) continue;
      card->Initialize(product);
      // The product's licence serves as an index into LicenseData. A card is only ever switched on
      // here; with an unowned or out-of-range licence it stays as the scene left it.
      const int licence = int(product.License);
      if (licence >= 0 && licence < int(catalogue.LicenseData.size()) && catalogue.LicenseData[size_t(licence)].isPurchased)
        card->Object().SetActive(true);
    }
  for (size_t j = 0; j < FurnitureUIBlocks.size() && j < catalogue.FurnitureData.size(); ++j)
    if (FurnitureUIBlocks[j]) FurnitureUIBlocks[j]->Initialize(catalogue.FurnitureData[j]);
  OnLevelUp();
}

// ---- on and off -----------------------------------------------------------------------------------

void Laptop::Power(bool Active) {
  isOn = Active;
  Show(MainPanel, Active);
  Show(LaptopCam, Active);
  if (UIManager::Instance) UIManager::Instance->PlayerInteractions(!Active);
  // the player stays at the desk while working on the screen: the walking keys and stick would
  // otherwise carry the character off behind the close-up
  if (PlayerController* player = PlayerController::instance)
    if (ThirdPersonController* walking = player->Object().Get<ThirdPersonController>()) walking->SetEnabled(!Active);
  if (Active) {
    showCart();  // the coins may have changed since the screen was last up
    TaskEvent.Invoke(LaptopTask::UseLaptop);
    return;
  }
  if (UIManager::Instance) UIManager::Instance->ActivateBtn(taskType::UseLaptop, false);
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
  TaskEvent.Invoke(LaptopTask::LeaveLaptop);
}

// ---- views and tabs -------------------------------------------------------------------------------

// Each view and tab button tints itself and its partner, shows its panel, hides the partner's.
void Laptop::select(Image* chosen, Image* other, SceneObject* shown, SceneObject* hidden, LaptopTask task) {
  // Both buttons and both panels are set on each call, so the pair ends up consistent whatever was
  // selected before, and choosing the open tab again merely repeats its task event.
  Tint(chosen, SelectedCol);
  Tint(other, UnSelCol);
  Show(shown, true);
  Show(hidden, false);
  TaskEvent.Invoke(task);
}

namespace {
SceneObject* ObjectOf(Placement* p) { return p ? &p->Object() : nullptr; }
}  // namespace

void Laptop::SelectMarket() { select(MarketBtn, ManagmentBtn, MarketPanel, ManagmentPanel, LaptopTask::MarketSel); }
void Laptop::SelectManagment() { select(ManagmentBtn, MarketBtn, ManagmentPanel, MarketPanel, LaptopTask::ManageSel); }
void Laptop::OpenProductsPanel() {
  select(ProductsBtn, FurnitureBtn, ObjectOf(ProductsView), ObjectOf(FurnitureView), LaptopTask::ProductsSel);
}
void Laptop::OpenFurniturePanel() {
  select(FurnitureBtn, ProductsBtn, ObjectOf(FurnitureView), ObjectOf(ProductsView), LaptopTask::FurnitureSel);
}
void Laptop::OpenLicensePanel() {
  select(LicenseBtn, ExpandBtn, ObjectOf(LicenseView), ObjectOf(ExpandView), LaptopTask::LicenseSel);
}
void Laptop::OpenExpansionPanel() {
  select(ExpandBtn, LicenseBtn, ObjectOf(ExpandView), ObjectOf(LicenseView), LaptopTask::ExpandSel);
}

// ---- the cart -------------------------------------------------------------------------------------

void Laptop::AddToCart(int OrderId, int Amount, float Total) {
  // Lines are not merged: adding the same barcode twice gives two lines, each with its own amount
  // and total.
  Orders.push_back({OrderId, Amount, Total});
  SubTotal += Total;
  showSubTotal();
  showCart();
  TaskEvent.Invoke(LaptopTask::ProductAddToCart);
}

std::vector<int> Laptop::boxesInCart() const {
  std::vector<int> boxes;
  // Collecting stops at one box past the queue's limit: a line of 5000 pieces yields 1001 entries,
  // enough for CanQueue to refuse without building the whole list. A line with an amount of zero
  // or less adds no box.
  for (const order& line : Orders)
    for (int i = 0; i < line.Amount && boxes.size() <= size_t(DeliveryManager::kMaxQueued); ++i) boxes.push_back(line.OrderId);
  return boxes;
}

void Laptop::Buy() {
  // The finiteness test is needed besides the sign test, because NaN compares false with
  // everything and would pass a plain "less than zero".
  if (!std::isfinite(SubTotal) || SubTotal < 0.f) {
    Log::Error("Laptop: a cart whose subtotal is " + NumberText::GeneralText(SubTotal) + " coins cannot be paid; nothing is bought");
    return;
  }
  // every box must be able to come before a coin is taken
  const std::vector<int> boxes = boxesInCart();
  DeliveryManager* deliveries = DeliveryManager::Instance;
  // A cart that yields no boxes needs no delivery manager, so these checks are passed over and
  // only the payment remains.
  if (!boxes.empty()) {
    if (!deliveries) {
      Log::Error("Laptop: there is no delivery manager to bring the cart's boxes; nothing is bought");
      return;
    }
    for (int barcode : boxes)
      if (!deliveries->IsOrderable(barcode)) {
        Log::Error("Laptop: the cart holds barcode " + std::to_string(barcode) + ", which is not in the catalogue; nothing is bought");
        return;
      }
    if (!deliveries->CanQueue(int(boxes.size()))) {
      Log::Error("Laptop: the delivery queue cannot take the cart's " + std::to_string(boxes.size()) + " boxes; nothing is bought");
      if (UIManager::Instance) UIManager::Instance->ShowMessage("TOO MANY DELIVERIES WAITING");
      return;
    }
  }
  CurrencyManager* currency = CurrencyManager::Instance;
  if (!currency) {
    Log::Error("Laptop: there is no currency to pay with; nothing is bought");
    return;
  }
  // Asked before the boxes are queued, since nothing below takes them out of the queue again if
  // the payment is refused.
  if (!currency->CanSpend(SubTotal)) return;  // the low-balance box is up; the cart stays
  // every line's boxes in cart order, as each line's OrderDelivery would queue them, saved once;
  // the coins are taken only once the queue holding them is safely on disk
  if (!boxes.empty() && !deliveries->AddDeliveries(boxes)) {
    Log::Error("Laptop: the cart's boxes could not be saved for delivery; nothing is bought");
    if (UIManager::Instance) UIManager::Instance->ShowMessage("ORDER NOT SAVED, NOTHING PAID");
    return;
  }
  currency->SubtractCoins(SubTotal);
  TaskEvent.Invoke(LaptopTask::CheckOut);
  // Comes last because the payment reads SubTotal, and so that listeners to the checkout event
  // still find the cart filled.
  Clear();
}

void Laptop::Clear() {
  SubTotal = 0.f;
  showSubTotal();
  Orders.clear();
  showCart();
}

void Laptop::showSubTotal() {
  // Rounding is for display only; SubTotal keeps its full value for the payment and for the
  // comparison with the coins.
  if (SubTotalTxt) SubTotalTxt->text = NumberText::GeneralText(NumberText::RoundToCents(SubTotal));
}

void Laptop::showCart() {
  // a row per line, made the first time the cart is that long
  if (CartList && CartLineTemplate)
    while (m_rows.size() < Orders.size()) {
      SceneObject* row = GetEngine().Clone(*CartLineTemplate, &CartList->Object());
      CartLineUI* line = row ? row->Get<CartLineUI>() : nullptr;
      // Leaving the loop is essential here: m_rows would not grow, so the condition would stay
      // true forever. Lines without a row are still in the cart and are still paid for.
      if (!line) {
        Log::Error("Laptop: the cart row template makes no cart row");
        break;
      }
      m_rows.push_back(line);
    }
  const DeliveryScriptable* catalogue = AllData;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    CartLineUI& row = *m_rows[i];
    const bool used = i < Orders.size();
    row.Object().SetActive(used);
    if (!used) continue;
    const order& line = Orders[i];
    // The name is looked up only for a code the catalogue knows; any other line shows its bare
    // barcode.
    const bool known = catalogue && (catalogue->IsProductCode(line.OrderId) || catalogue->IsFurnitureCode(line.OrderId));
    if (row.Name) row.Name->text = known ? catalogue->GetName(line.OrderId) : std::to_string(line.OrderId);
    if (row.Amount) row.Amount->text = "x" + std::to_string(line.Amount);
    if (row.Total) row.Total->text = NumberText::GeneralText(NumberText::RoundToCents(line.Total));
  }
  const float coins = CurrencyManager::Instance ? CurrencyManager::Instance->GetCoins() : 0.f;
  // With 20 coins and a cart of 25.5 this gives -5.5, so the short colour and the hint appear.
  // Exactly 0 left still counts as affordable. The test uses the unrounded value.
  const float after = coins - SubTotal;
  const bool shortOfCoins = after < 0.f;
  if (CoinsAfterTxt) {
    CoinsAfterTxt->text = NumberText::GeneralText(NumberText::RoundToCents(after));
    CoinsAfterTxt->color = shortOfCoins ? ShortCol : AffordableCol;
  }
  if (CartHintTxt) CartHintTxt->text = shortOfCoins ? "Not enough coins for this cart" : "";
}

// Both arguments are ignored, so the cart is redrawn whichever currency changed.
void Laptop::onCoinsChanged(std::string, bool) { showCart(); }

// ---- licences and expansions ----------------------------------------------------------------------

void Laptop::OnLevelUp() {
  // Loaded here too, so a call that arrives before initialize still finds the catalogue.
  if (!AllData) AllData = &DeliveryScriptable::Load();
  DeliveryScriptable& catalogue = *AllData;
  // Stops at the shorter list, leaving surplus blocks or records untouched. The position j is also
  // handed over as the licence's index, which its purchase uses for the settings key and the
  // catalogue record.
  for (size_t j = 0; j < LicenseUIBlocks.size() && j < catalogue.LicenseData.size(); ++j)
    if (LicenseUIBlocks[j]) LicenseUIBlocks[j]->Initialize(catalogue.LicenseData[j], int(j));
  for (size_t j = 0; j < ExpandUIBlocks.size() && j < catalogue.ExpansionData.size(); ++j)
    if (ExpandUIBlocks[j]) ExpandUIBlocks[j]->Initialize(catalogue.ExpansionData[j]);
}

// True as soon as one block can be bought; empty slots are skipped, and a laptop without blocks
// gives false.
bool Laptop::AllowLicenseQuest() const {
  for (const LicenseUI* block : LicenseUIBlocks)
    if (block && block->isBuyable()) return true;
  return false;
}

bool Laptop::AllowExpansionQuest() const {
  for (const ExpansionUIBlock* block : ExpandUIBlocks)
    if (block && block->isBuyable()) return true;
  return false;
}

void Laptop::SetProductsUI(int lT) {
  if (lT < 0 || lT >= int(ProductUIBlocks.size())) {
    Log::Warning("Laptop: there is no group of product cards for licence " + std::to_string(lT));
    return;
  }
  for (ProductUI* card : ProductUIBlocks[size_t(lT)].ProductUIBlocks)
    if (card) card->Object().SetActive(true);
  // Only the first group raises this tutorial step; the other licences just reveal their cards.
  if (lT == 0) TaskEvent.Invoke(LaptopTask::LicensePurchase1st);
}

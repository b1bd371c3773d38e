/*
 * Runs one sale at a time for the customer at the head of CustomersWaitingInLine, steered by a
 * stage field. TryPlaceProductsOnCounter lays out the head's products, ScanItem bills them one by
 * one and the last asks for payment, then CardTaken or CashTaken opens the matching view. Ok
 * checks the amount or the change, and completeSale books it, drops the head and returns the stage
 * to Idle. ScanItem, CardTaken, CashTaken and the change methods check the stage first and do
 * nothing out of turn. Use and Leave switch views and buttons but leave the stage alone, so a sale
 * can wait unattended.
 */
#include "customers/CashCounter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "customers/CustomerAI.h"
#include "frontend/AdsManager.h"
#include "fx/OutlineObj.h"
#include "hud/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tween.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/Screen.h"
#include "platform/ui/Widgets.h"
#include "player/AudioManager.h"
#include "player/PlayerInteractor.h"
#include "quests/QuestManager.h"
#include "shelves/Product.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/DeliveryScriptable.h"
#include "store/StoreManager.h"

namespace {
void play(cashierSound sound) {
  if (AudioManager::Instance) AudioManager::Instance->PlayCounterSound(sound);
}

std::string money(float coins) { return NumberText::GeneralText(coins) + " $"; }

void setText(TextLabel* label, const std::string& text) {
  if (label) label->text = text;
}

void setCollider(SceneObject& o, bool enabled) {
  if (BoxCollider* c = o.Get<BoxCollider>()) c->SetEnabled(enabled);
}

// The products' outline covers the products lying on the counter, and only them.
void coverProduct(OutlineObj* outline, SceneObject& product, bool covered) {
  if (!outline) return;
  for (MeshRenderer* r : product.GetAllInChildren<MeshRenderer>(true)) {
    if (covered) outline->AddRenderer(*r);
    else outline->RemoveRenderer(*r);
  }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSeparator(char c) { return c == '.' || c == ','; }

// The interactor sits on the body's first child, the eyes, not on the tagged body itself. Other
// bodies, such as customers, give null and are ignored by the counter's zone.
PlayerInteractor* interactorOf(SceneObject& body) {
  if (!body.CompareTag("Player")) return nullptr;
  Placement* first = body.Place().Child(0);
  return first ? first->Object().Get<PlayerInteractor>() : nullptr;
}
}  // namespace

void ProductScanDisplay::Initialize(const std::string& name, const std::string& price) {
  if (Row) Row->SetActive(true);
  setText(Name, name);
  setText(Price, price);
}

void CashCounter::OnStart() {
  AllData = &DeliveryScriptable::Load();
  My_Outline = Object().Get<OutlineObj>();
  Tray.Clear();
  ResetScanData();
  EraseAll();
}

// ---- the cashier ----------------------------------------------------------------------------------

void CashCounter::PlayerEntered(SceneObject& body) {
  PlayerInteractor* player = interactorOf(body);
  // A player already at a counter or in the Labour state is not offered the counter again.
  // PlayerLeft has the same test, so crossing the zone's edge in those states changes neither the
  // buttons nor currentCashCounter.
  if (!player || player->currentState == State::Labour || player->currentState == State::Cashier) return;
  if (UIManager* hud = UIManager::Instance) {
    hud->isTryingCashCounter = true;
    hud->ActivateAllBtns(false, false, false);  // ignored while trying the counter: the other buttons stay
    hud->ActivateBtn(taskType::UseCounter, true);
  }
  if (My_Outline) My_Outline->PointOut(true);
  player->currentCashCounter = this;
}

void CashCounter::PlayerLeft(SceneObject& body) {
  PlayerInteractor* player = interactorOf(body);
  if (!player || player->currentState == State::Labour || player->currentState == State::Cashier) return;
  if (UIManager* hud = UIManager::Instance) {
    // Lowered before the buttons are cleared, because the clearing call is ignored while the flag
    // is up.
    hud->isTryingCashCounter = false;
    hud->ActivateAllBtns(false, false, false);
  }
  if (My_Outline) My_Outline->PointOut(false);
  // Cleared only if it still names this counter: the player may have entered another counter's
  // zone before leaving this one.
  if (player->currentCashCounter == this) player->currentCashCounter = nullptr;
}

void CashCounter::Use() {
  isAttended = true;
  if (UIManager* hud = UIManager::Instance) {
    hud->isTryingCashCounter = false;
    hud->ActivateBtn(taskType::UseCounter, false);
    hud->ActivateBtn(taskType::LeaveCounter, !midSale());  // from the first scan to the payment there is no leaving
  }
  if (My_Outline) My_Outline->SetEnabled(false);
  // Framed before it is switched on, so the view never opens with a field left over from another
  // screen shape.
  frameView(Counter_CVC);
  if (Counter_CVC) Counter_CVC->SetActive(true);
  ActivateProductOutlines(true);
  // a sale left at the machine or the drawer resumes where it was
  if (m_stage == Stage::Card) showView(Card_CVC, KeypadPanel, true);
  if (m_stage == Stage::Cash) showView(Cash_CVC, CashDrawerPanel, true);
}

// Hides the views but keeps the stage, the bill, the tray and the products, which is what lets Use
// resume the sale.
void CashCounter::Leave() {
  isAttended = false;
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
  if (UIManager* hud = UIManager::Instance) {
    hud->ActivateBtn(taskType::LeaveCounter, false);
    hud->ActivateBtn(taskType::UseCounter, true);
  }
  if (My_Outline) My_Outline->SetEnabled(true);
  if (Counter_CVC) Counter_CVC->SetActive(false);
  ActivateProductOutlines(false);
  showView(Card_CVC, KeypadPanel, false);
  showView(Cash_CVC, CashDrawerPanel, false);
}

void CashCounter::showView(SceneObject* view, SceneObject* panel, bool shown) {
  if (shown) frameView(view);
  if (view) view->SetActive(shown);
  if (panel) panel->SetActive(shown);
}

// A view framed for a wide screen keeps its width on a narrower one (a phone held upright) by
// opening its vertical field, so the products at the counter's ends stay in the picture.
void CashCounter::frameView(SceneObject* view) {
  FixedView* fixed = view ? view->Get<FixedView>() : nullptr;
  if (!fixed) return;
  // The field a view was built with is remembered the first time it is framed. Later calls start
  // from that value and not from the widened one, or the field would grow each time the view
  // opens.
  auto own = std::find_if(m_framedFov.begin(), m_framedFov.end(), [&](const auto& e) { return e.first == view; });
  if (own == m_framedFov.end()) own = m_framedFov.insert(m_framedFov.end(), {view, fixed->fieldOfView});
  const float base = own->second, aspect = Screen::Aspect();
  if (base <= 0.f || aspect >= ViewsFramedFor) {
    fixed->fieldOfView = base;
    return;
  }
  // The picture's width goes with tan(field / 2) times the aspect, so the tangent is scaled by the
  // ratio of the aspects. With a base of 60 degrees on a screen half as wide as framed for: tan 30
  // = 0.577, doubled 1.155, half angle 49.1, field 98.2.
  const float half = std::atan(std::tan(base * 0.5f * Math::Pi / 180.f) * ViewsFramedFor / aspect);
  // Past 100 degrees the cap wins and the sides are cut after all: a base of 60 at a third of the
  // aspect would need 120.
  fixed->fieldOfView = std::min(100.f, 2.f * half * 180.f / Math::Pi);
}

// ---- the queue ------------------------------------------------------------------------------------

Vec3 CashCounter::QueuePlace(int place) const {
  // Place 0 is the customer being served; the line runs from there along the world's x axis in
  // steps of StandingxInc. Without a standing position it starts at the counter itself.
  const Vec3 head = BillCounterStandingPos ? BillCounterStandingPos->Position() : Place().Position();
  return head + Vec3(StandingxInc * float(place), 0.f, 0.f);
}

void CashCounter::AddWaitingCustomer(CustomerAI& cus) {
  // A customer already in line keeps its place, so joining twice is harmless.
  if (std::find(CustomersWaitingInLine.begin(), CustomersWaitingInLine.end(), &cus) != CustomersWaitingInLine.end()) return;
  // The size before the push is the newcomer's index, so this must come before push_back.
  cus.GotoLoc(QueuePlace(int(CustomersWaitingInLine.size())));
  CustomersWaitingInLine.push_back(&cus);
  // Runs on each arrival that leaves three or more in line, not just on the third.
  if (CustomersWaitingInLine.size() >= 3 && QuestManager::Instance) QuestManager::Instance->AddCusDealQuest();
}

void CashCounter::UpdateWaitingCusPositions() {
  // Places follow from the index alone, so this has to run after any change to the order of the
  // line.
  for (size_t i = 0; i < CustomersWaitingInLine.size(); ++i) CustomersWaitingInLine[i]->GotoLoc(QueuePlace(int(i)));
}

bool CashCounter::LetNearerAhead(CustomerAI& held) {
  // Refused once products are laid out, since the bill and the payment belong to whoever is head.
  if (m_stage != Stage::Idle || head() != &held) return false;
  const Vec3 front = QueuePlace(0);
  const auto apart = [&](const CustomerAI* c) { return Math::Distance(c->Place().Position(), front); };
  auto nearest = CustomersWaitingInLine.end();
  for (auto it = CustomersWaitingInLine.begin() + 1; it != CustomersWaitingInLine.end(); ++it)
    if (apart(*it) < apart(&held) && (nearest == CustomersWaitingInLine.end() || apart(*it) < apart(*nearest))) nearest = it;
  if (nearest == CustomersWaitingInLine.end()) return false;
  // The two swap places and the rest stay put. With A held 5 m from the front, B at 3 m and C at 1
  // m, the line A, B, C becomes C, B, A.
  std::iter_swap(CustomersWaitingInLine.begin(), nearest);
  UpdateWaitingCusPositions();
  return true;
}

// ---- the products ---------------------------------------------------------------------------------

bool CashCounter::TryPlaceProductsOnCounter(int Cus_Id) {
  CustomerAI* first = head();
  // Only the head of the line may lay out its products; the others get false and have to ask again
  // later.
  if (!first || first->My_id != Cus_Id) return false;
  if (m_laidOutFor == first) return true;  // its products already lie here
  m_laidOutFor = first;
  ProdsToBeScanned.insert(ProdsToBeScanned.end(), first->products.begin(), first->products.end());
  first->products.clear();
  float x = 0.f, z = 0.f;
  for (size_t i = 0; i < ProdsToBeScanned.size(); ++i) {
    SceneObject& product = *ProdsToBeScanned[i];
    Product* unit = product.Get<Product>();
    // MyIndex must equal the product's position in the list: ScanItem uses it to find the product
    // and refuses it if the two disagree.
    if (unit) unit->MyIndex = int(i);
    if (BillCounterProductPos) product.Place().SetParent(BillCounterProductPos, false);
    setCollider(product, true);
    coverProduct(ProductsOutline, product, true);
    product.Place().SetLocalPosition({x, restingHeight(unit ? unit->Barcode : -1), z});
    product.Place().SetLocalRotation(Math::Identity);
    product.SetActive(true);
    x += ProductxInc;
    z += ProductzInc;
    // Flipping the step makes a zigzag: z runs 0, step, 0, step, which puts odd positions in the
    // second row. An odd number of products leaves the step negative, so its sign is restored
    // after the loop.
    ProductzInc = -ProductzInc;
  }
  ProductzInc = std::fabs(ProductzInc);
  if (ProductsOutline) ProductsOutline->LoadSmoothNormals();  // the products' meshes, prepared once a run
  ActivateProductOutlines(isAttended);
  if (Quill_ObjectPooler* pool = Quill_ObjectPooler::Instance; pool && BagPos)
    if (SceneObject* bag = pool->SpawnFromPool(objTypes::Bag, BagPos->Position(), BagPos->Euler() + Vec3(0.f, 90.f, 0.f), nullptr))
      Bags.push_back(bag);
  m_stage = Stage::LaidOut;
  play(cashierSound::CusArrived);
  CounterEvent.Invoke(CounterTask::CustomerArrived);
  return true;
}

void CashCounter::UpdateProductPos(int index) {
  // Closes the gap left at `index`: with product 1 of five gone, the old 2, 3 and 4 become 1, 2
  // and 3 and slide there. The rows are the same as when laid out, odd positions at ProductzInc,
  // so a product changes row as it moves up.
  ProductzInc = std::fabs(ProductzInc);
  for (size_t i = size_t(std::max(0, index)); i < ProdsToBeScanned.size(); ++i) {
    SceneObject& product = *ProdsToBeScanned[i];
    Product* unit = product.Get<Product>();
    if (unit) unit->MyIndex = int(i);
    const Vec3 to{float(i) * ProductxInc, restingHeight(unit ? unit->Barcode : -1), i % 2 == 1 ? ProductzInc : 0.f};
    Tweens::LocalMove(product.Place(), to, 0.5f);
  }
}

float CashCounter::restingHeight(int barcode) const {
  const productData* data = productOf(barcode);
  return data ? data->InitialYOffset : 0.f;
}

// Null for a code the catalogue does not know. Callers have to cope: such a product rests at
// height 0 and is billed as "?" for nothing. The catalogue is loaded here if OnStart has not run
// yet.
const productData* CashCounter::productOf(int barcode) const {
  const DeliveryScriptable& catalogue = AllData ? *AllData : DeliveryScriptable::Load();
  return catalogue.IsProductCode(barcode) ? &catalogue.ProductsData[size_t(barcode)] : nullptr;
}

// Takes the product off the list at once, then bills it after the trip to the scanner. Several
// scans can be under way together, so what concerns this one is settled before the wait, and the
// reference is tested again after it.
Sequence CashCounter::ScanItem(Ref<SceneObject> Prod) {
  SceneObject* product = Prod.get();
  Product* unit = product ? product->Get<Product>() : nullptr;
  if (!unit) co_return;
  // billed once: a product on its way to the scanner has already left the list
  const int index = unit->MyIndex;
  if (index < 0 || index >= int(ProdsToBeScanned.size()) || ProdsToBeScanned[size_t(index)] != product) co_return;
  if (m_stage != Stage::LaidOut && m_stage != Stage::Scanning) co_return;
  m_stage = Stage::Scanning;
  coverProduct(ProductsOutline, *product, false);
  if (UIManager* hud = UIManager::Instance) hud->ActivateBtn(taskType::LeaveCounter, false);
  // The product may still be sliding to close an earlier gap; that move would fight the one to the
  // scanner.
  Tweens::KillAll(product->Place());
  ProdsToBeScanned.erase(ProdsToBeScanned.begin() + index);
  const bool last = ProdsToBeScanned.empty();
  if (last) ActivateProductOutlines(false);
  UpdateProductPos(index);
  // Copied before the wait, because `unit` goes with the product and may not be there afterwards.
  const int barcode = unit->Barcode;
  if (ScannerPos) Tweens::Move(product->Place(), ScannerPos->Position(), 0.5f);
  co_await Wait(0.6f);

  play(cashierSound::Beep);
  if (BagPos && Prod) Tweens::Move(Prod->Place(), BagPos->Position() + Vec3(0.f, 0.2f, 0.f), 0.5f);
  const productData* data = productOf(barcode);
  const float price = data ? std::max(0.f, data->FixedPrice) : 0.f;  // a product never priced sells for nothing
  // Must come before the count goes up: billRow uses ProductsScanned as the index of the next free
  // row.
  billRow(data ? data->Name : "?", NumberText::GeneralText(price));
  ++ProductsScanned;
  BillTotal = NumberText::RoundToCents(BillTotal + price);  // whole cents: 3.3 + 4.6 reads 7.9, not 7.8999996
  setText(BillTotalText, money(BillTotal));
  if (last) {
    // Set before Pay, so that a payment offered straight away is accepted; by now the last price
    // is in the total.
    m_stage = Stage::Paying;
    if (CustomerAI* payer = head()) payer->Pay();
  }
  if (Prod) setCollider(*Prod, false);  // tappable only while it lies on a counter
  if (Quill_ObjectPooler* pool = Quill_ObjectPooler::Instance; pool && Prod) pool->ReturnProduct(barcode, *Prod);
  // Sent once a sale, after its last product, not for each scan.
  if (last) CounterEvent.Invoke(CounterTask::ProductScan);
}

// With every row used, the rows scroll up one and the newest takes the last.
void CashCounter::billRow(const std::string& name, const std::string& price) {
  if (PSD.empty()) return;
  if (ProductsScanned < int(PSD.size())) {
    PSD[size_t(ProductsScanned)].Initialize(name, price);
    return;
  }
  // With three rows, the fourth product moves rows 1 and 2 up to 0 and 1 and is written to row 2.
  // Going from the top down, each row is read before it is overwritten.
  for (size_t i = 0; i + 1 < PSD.size(); ++i) {
    const ProductScanDisplay& below = PSD[i + 1];
    PSD[i].Initialize(below.Name ? below.Name->text : "", below.Price ? below.Price->text : "");
  }
  PSD.back().Initialize(name, price);
}

// ---- the card -------------------------------------------------------------------------------------

void CashCounter::CardTaken(Placement& Card) {
  CustomerAI* payer = head();
  // The card must be the one the head of the line is holding out; another customer's card does
  // nothing.
  if (m_stage != Stage::Paying || !payer || !payer->HoldsOutPayment() || payer->MyInstatiatedCard != &Card) return;
  // Changed before the card starts to move, so a second tap during the slide is refused.
  m_stage = Stage::Card;
  StartSequence(cardIntoMachine(Ref<Placement>(Card)));
}

Sequence CashCounter::cardIntoMachine(Ref<Placement> Card) {
  if (!Card) co_return;
  Card->SetParent(&Place(), true);
  if (CardInMachinePos1) {
    Tweens::Move(*Card, CardInMachinePos1->Position(), 0.2f);
    Tweens::Rotate(*Card, CardInMachinePos1->Euler(), 0.2f);
  }
  co_await Wait(0.2f);
  // The card may have gone during the wait. The payment goes on without it, since the keypad needs
  // only the bill.
  if (Card && CardInMachinePos2) Tweens::Move(*Card, CardInMachinePos2->Position(), 0.2f);
  EraseAll();
  setText(CardBillText, "Bill " + money(BillTotal));
  if (isAttended) showView(Card_CVC, KeypadPanel, true);
  PaymentRecieved();
  CounterEvent.Invoke(CounterTask::CardScanned);
}

void CashCounter::WriteMe(const std::string& ch) {
  play(cashierSound::Typing);
  if (ch.size() != 1 || !(isDigit(ch[0]) || isSeparator(ch[0]))) return;
  const size_t separator = CardDeductAmountStr.find_first_of(".,");
  if (isSeparator(ch[0]) && separator != std::string::npos) return;  // one decimal separator
  // Counts the separator with its decimals: "12.3" leaves 2 and takes another digit, "12.34"
  // leaves 3 and refuses it.
  if (isDigit(ch[0]) && separator != std::string::npos && CardDeductAmountStr.size() - separator > 2) return;  // cents at most
  // A leading zero is replaced, never extended, so "0" then "5" gives "5". A separator replaces it
  // too: "0", ".", "5" reads ".5", which ParseAmount takes as 0.5.
  if (!CardDeductAmountStr.empty() && CardDeductAmountStr[0] == '0') CardDeductAmountStr = ch;
  else CardDeductAmountStr += ch;
  showAmount();
}

void CashCounter::Erase() {
  play(cashierSound::Typing);
  // The amount is never left empty: erasing its last character brings back "0", which the next key
  // replaces.
  if (CardDeductAmountStr.size() < 2) {
    EraseAll();
    return;
  }
  CardDeductAmountStr.pop_back();
  showAmount();
}

void CashCounter::EraseAll() {
  CardDeductAmountStr = "0";
  showAmount();
}

void CashCounter::showAmount() {
  setText(CardDeductAmountDisplay, CardDeductAmountStr);
  for (TextLabel* mirror : AmountMirrors) setText(mirror, CardDeductAmountStr);
}

// Reads what the keypad can produce, with either separator: "7," gives 7 and ".5" gives 0.5.
// Anything else gives 0, which Ok refuses, so callers need no separate error.
float CashCounter::ParseAmount(const std::string& text) {
  std::string digits = text;
  std::replace(digits.begin(), digits.end(), ',', '.');
  if (digits.empty() || digits == ".") return 0.f;
  if (digits.front() == '.') digits.insert(digits.begin(), '0');
  if (digits.back() == '.') digits.pop_back();
  double value = 0.0;
  const char* end = digits.data() + digits.size();
  // from_chars ignores the system's locale, hence the comma turned into a point above. The fixed
  // format knows no exponents.
  const auto [stop, error] = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
  // The whole text must be used up: "1.2.3" stops at the second point and gives 0. The negated
  // comparison also catches NaN, and the upper limit keeps the conversion to float in range.
  if (error != std::errc() || stop != end || !(value >= 0.0) || value > double(std::numeric_limits<float>::max())) return 0.f;
  return float(value);
}

bool CashCounter::Approximately(float a, float b) {
  // The tolerance grows with the amounts: about 0.000008 at 7.9 and 0.001 at 1000. The tiny floor
  // is for two zeros, whose difference of 0 would otherwise not be less than a tolerance of 0.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.f);
  return std::fabs(b - a) < tolerance;
}

void CashCounter::Ok() {
  if (m_stage == Stage::Cash && Cash_CVC && Cash_CVC->ActiveSelf()) {
    // Compared in whole cents, so the change has to match exactly; a cent too much is refused like
    // a cent too little. The tray stays as it is for the cashier to correct.
    if (Tray.TotalCents() != ChangeDueCents()) {
      play(cashierSound::PaymentRejected);
      if (UIManager::Instance) UIManager::Instance->ShowMessage("Wrong Change");
      return;
    }
    CardDeductAmount = BillTotal;
    completeSale(BillTotal);
    return;
  }
  CardDeductAmount = ParseAmount(CardDeductAmountStr);
  Log::Warning("BillTotal : " + NumberText::FixedText(BillTotal, 10));
  Log::Warning("CardDeductAmount : " + NumberText::FixedText(CardDeductAmount, 10));
  // Zero and more than the bill are refused, with room for float rounding at the bill itself. For
  // a bill of 7.9, 8 is refused, while 7.9 and 5 pass.
  const bool invalid = CardDeductAmount == 0.f || (CardDeductAmount > BillTotal && !Approximately(CardDeductAmount, BillTotal));
  if (invalid || m_stage != Stage::Card || !Card_CVC || !Card_CVC->ActiveSelf()) {
    if (UIManager::Instance) UIManager::Instance->ShowMessage("Invalid Amount");
    play(cashierSound::PaymentRejected);
    EraseAll();
    return;
  }
  completeSale(CardDeductAmount);  // the amount keyed in is booked, not the bill
}

void CashCounter::completeSale(float booked) {
  // Leaves the payment stage first: showCash below blanks the cash texts by the stage, and the
  // next customer can lay out products only once m_laidOutFor no longer stands for this one.
  m_stage = Stage::Idle;
  m_laidOutFor = nullptr;
  if (StoreManager::Instance) StoreManager::Instance->AddRevenue(booked);
  else Log::Error("CashCounter: a sale of " + NumberText::GeneralText(booked) + " found no store manager to book it");
  OnPaymentSuccessful();
  showView(Card_CVC, KeypadPanel, false);
  showView(Cash_CVC, CashDrawerPanel, false);
  ResetScanData();
  EraseAll();
  Tray.Clear();
  CashGiven = 0.f;
  showCash();
  if (UIManager* hud = UIManager::Instance) hud->ActivateBtn(taskType::LeaveCounter, true);
}

void CashCounter::ActivateProductOutlines(bool Active) {
  // With nothing left on the counter the outline stays off, even when asked for.
  if (ProductsOutline) ProductsOutline->PointOut(Active && !ProdsToBeScanned.empty());
}

// ---- cash -----------------------------------------------------------------------------------------

void CashCounter::CashTaken() {
  CustomerAI* payer = head();
  if (m_stage != Stage::Paying || !payer || payer->PaymentType != paymentType::Cash) return;
  const int bill = Cents::Of(BillTotal);
  // The number of possible offers depends on the bill and the notes, so it is worked out first and
  // one is drawn at random. Working in cents keeps the change free of float error.
  CashGiven = Cents::Coins(CashOffer(bill, Notes, Random::Index(CashOfferChoices(bill, Notes))));
  Tray.Clear();
  // Set before showCash, which leaves the given, bill and change texts empty in any other stage.
  m_stage = Stage::Cash;
  if (isAttended) showView(Cash_CVC, CashDrawerPanel, true);
  showCash();
  PaymentRecieved();
  // Cash sends the same event as a card, so listeners can't tell the two apart by it.
  CounterEvent.Invoke(CounterTask::CardScanned);
}

void CashCounter::GiveChange(int compartment) {
  // When the tray refuses the compartment there is no sound and no redraw.
  if (m_stage != Stage::Cash || !Tray.Add(compartment)) return;
  play(cashierSound::Typing);
  showCash();
}

void CashCounter::TakeBackChange(int compartment) {
  if (m_stage != Stage::Cash || !Tray.TakeBack(compartment)) return;
  play(cashierSound::Typing);
  showCash();
}

void CashCounter::showCash() {
  const bool paying = m_stage == Stage::Cash;
  setText(CashGivenText, paying ? money(CashGiven) : "");
  setText(CashBillText, paying ? money(BillTotal) : "");
  setText(ChangeDueText, paying ? money(Cents::Coins(ChangeDueCents())) : "");
  setText(TrayTotalText, money(Cents::Coins(Tray.TotalCents())));
  for (size_t i = 0; i < Compartments.size(); ++i) {
    // Compartments and the tray share their numbering: entry i shows the pile and count of the
    // tray's compartment i.
    const int count = Tray.Count(int(i));
    if (Compartments[i].TrayPile) Compartments[i].TrayPile->SetActive(count > 0);
    setText(Compartments[i].TrayCount, "x" + std::to_string(count));
  }
}

// ---- the end of a sale ----------------------------------------------------------------------------

void CashCounter::PaymentRecieved() {
  if (CustomerAI* payer = head()) payer->PaymentTaken();
}

void CashCounter::OnPaymentSuccessful() {
  if (CustomerAI* payer = head()) {
    // The customer is told while still at the front, then removed. The line moves up before the
    // events go out, so listeners see the next customer as head.
    payer->PaymentSuccessful();
    CustomersWaitingInLine.erase(CustomersWaitingInLine.begin());
  }
  UpdateWaitingCusPositions();
  CounterEvent.Invoke(CounterTask::PaymentRecieved);
  OnCusDealt.Invoke();
}

void CashCounter::ResetScanData() {
  BillTotal = 0.f;
  ProductsScanned = 0;
  setText(BillTotalText, money(BillTotal));
  // Hiding the rows is enough: their old texts are overwritten when Initialize shows them again.
  for (ProductScanDisplay& row : PSD)
    if (row.Row) row.Row->SetActive(false);
}

SceneObject* CashCounter::TakeBagGO() {
  // Bags are handed out oldest first, in the order the sales were laid out; null when none is
  // waiting.
  if (Bags.empty()) return nullptr;
  SceneObject* bag = Bags.front();
  Bags.erase(Bags.begin());
  return bag;
}

Placement* CashCounter::GetCashierPos() const { return Counter_CVC ? &Counter_CVC->Place() : nullptr; }

Vec3 CashCounter::GetBagPos() const { return TakeBagStandingPos ? TakeBagStandingPos->Position() : Place().Position(); }

// ---- the keyboard ---------------------------------------------------------------------------------

void CashCounter::OnFrame() {
  if (isAttended) readKeys();
}

// The keypad's keys on the keyboard: the digits of both rows, "." and "," (the numpad's point
// too), Backspace erases one, Delete all, Enter is OK (for the change on the tray as well).
void CashCounter::readKeys() {
  if (m_stage == Stage::Card && Card_CVC && Card_CVC->ActiveSelf()) {
    for (int d = 0; d <= 9; ++d)
      if (Input::GetKeyDown(Key(int(Key::Alpha0) + d)) || Input::GetKeyDown(Key(int(Key::Keypad0) + d)))
        WriteMe(std::string(1, char('0' + d)));
    if (Input::GetKeyDown(Key::Period) || Input::GetKeyDown(Key::KeypadPeriod)) WriteMe(".");
    if (Input::GetKeyDown(Key::Comma)) WriteMe(",");
    if (Input::GetKeyDown(Key::Backspace)) Erase();
    if (Input::GetKeyDown(Key::Delete)) EraseAll();
  }
  // Kept outside the keypad's block because Enter also confirms the change in a cash sale, where
  // the keypad is closed.
  if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::KeypadEnter))
    if (m_stage == Stage::Card || m_stage == Stage::Cash) Ok();
}

#pragma once
#include <string>
#include <vector>

#include "customers/ChangeTray.h"
#include "customers/CounterTask.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

class CustomerAI;
class DeliveryScriptable;
class OutlineObj;
class TextLabel;
struct productData;

// One row of the bill display.
struct ProductScanDisplay {
  SceneObject* Row = nullptr;  ///< shown once the row is used
  TextLabel* Name = nullptr;
  TextLabel* Price = nullptr;

  void Initialize(const std::string& name, const std::string& price);  // shows the row
};

// One compartment of the cash drawer as the cashier sees it: the piece to tap, and the pile of
// that piece on the tray with its count (tapped to take one back).
struct DrawerCompartment {
  SceneObject* TrayPile = nullptr;  ///< shown while pieces of it lie on the tray
  TextLabel* TrayCount = nullptr;   ///< "x2"
};

// A checkout counter: keeps the queue, lays the head customer's products out, bills them as the
// cashier scans them, takes the card into the machine (or the cash into the drawer), checks the
// amount keyed in (or the change counted out), books the sale and moves the queue on.
class CashCounter : public Component {
 public:
  // ---- scene data ------------------------------------------------------------------------------
  int Counter_Id = 0;
  Placement* PlayerStandPos = nullptr;   ///< where the cashier stands
  SceneObject* Counter_CVC = nullptr;    ///< the counter view; its placement is what the head customer turns to
  DeliveryScriptable* AllData = nullptr; ///< the catalogue, taken at start
  bool isAttended = false;               ///< the player serves here
  SceneObject* Cash_CVC = nullptr;       ///< the cash view over the drawer
  Placement* BillCounterStandingPos = nullptr;  ///< queue place 0; its rotation is the waiting customers' facing
  float StandingxInc = 0.8f;             ///< metres between queue places, along world x
  Placement* TakeBagStandingPos = nullptr;
  SceneObject* Card_CVC = nullptr;       ///< the card view with the keypad
  Placement* CardInMachinePos1 = nullptr;
  Placement* CardInMachinePos2 = nullptr;
  float CardDeductAmount = 0.f;          ///< coins parsed at the last OK
  TextLabel* CardDeductAmountDisplay = nullptr;  ///< the amount as keyed in
  std::string CardDeductAmountStr;
  std::vector<ProductScanDisplay> PSD;   ///< the bill's rows
  float BillTotal = 0.f;                 ///< coins
  TextLabel* BillTotalText = nullptr;
  Placement* ScannerPos = nullptr;
  Placement* BagPos = nullptr;           ///< where a new bag is set down
  int ProductsScanned = 0;               ///< rows used
  Placement* BillCounterProductPos = nullptr;  ///< parent of the laid-out products
  float ProductxInc = 0.12f;             ///< metres between laid products, local x
  float ProductzInc = 0.1f;              ///< metres, local z of every second product; positive between layouts
  std::vector<SceneObject*> Bags;        ///< on the counter, oldest first, one per customer laid out
  std::vector<SceneObject*> ProdsToBeScanned;  ///< on the counter, in lay-out order
  OutlineObj* My_Outline = nullptr;      ///< the counter's own highlight, taken at start
  OutlineObj* ProductsOutline = nullptr; ///< round the products lying on the counter while the cashier serves
  std::vector<CustomerAI*> CustomersWaitingInLine;  ///< index 0 is the head

  // the screens that come with the fixed views
  std::vector<TextLabel*> AmountMirrors;  ///< more displays of the keyed amount (the machine's own screen)
  SceneObject* KeypadPanel = nullptr;     ///< on-screen keys, shown with Card_CVC
  TextLabel* CardBillText = nullptr;      ///< the bill beside the keypad, to key in
  SceneObject* CashDrawerPanel = nullptr; ///< the drawer's pieces and the tray, shown with Cash_CVC
  float ViewsFramedFor = 16.f / 9.f;      ///< screen width / height the views' fields of view were set for

  // the cash drawer
  ChangeTray Tray;                     ///< its Pieces are the drawer's values, in cents
  std::vector<int> Notes;              ///< the values customers pay with, in cents
  std::vector<DrawerCompartment> Compartments;  ///< one per entry of Tray.Pieces
  TextLabel* CashGivenText = nullptr;  ///< what the customer handed over
  TextLabel* CashBillText = nullptr;
  TextLabel* ChangeDueText = nullptr;
  TextLabel* TrayTotalText = nullptr;
  float CashGiven = 0.f;               ///< coins in the drawer's open slot for the sale under way

  // ---- events ----------------------------------------------------------------------------------
  static inline Event<CounterTask> CounterEvent;  ///< each stage of a sale, at every counter
  static inline Event<> OnCusDealt;               ///< a sale was completed

  // ---- the cashier -----------------------------------------------------------------------------
  void Use();
  void Leave();
  void PlayerEntered(SceneObject& body);  // the counter's zone
  void PlayerLeft(SceneObject& body);

  // ---- the queue -------------------------------------------------------------------------------
  void AddWaitingCustomer(CustomerAI& cus);
  void UpdateWaitingCusPositions();
  // The head held up on its way to the counter while someone behind it already stands nearer:
  // before anything is laid out they change places in the line, so the line never waits on a
  // jam (the one standing nearer is often what holds the head up). False when nobody is nearer.
  bool LetNearerAhead(CustomerAI& held);
  Vec3 QueuePlace(int place) const;  // where queue place `place` stands (0: the head)

  // ---- the products ----------------------------------------------------------------------------
  bool TryPlaceProductsOnCounter(int Cus_Id);
  void UpdateProductPos(int index);
  void ActivateProductOutlines(bool Active);  // every product lying on the counter
  // A tapped product to the scanner and onto the bill; a product already on its way, or not
  // lying on this counter, is left alone. Runs as a sequence of whoever taps.
  Sequence ScanItem(Ref<SceneObject> Prod);

  // ---- payment ---------------------------------------------------------------------------------
  void CardTaken(Placement& Card);  // the card the head customer holds out, into the machine
  void WriteMe(const std::string& ch);  // a keypad key: a digit, "." or ","
  void Erase();
  void EraseAll();
  void Ok();                            // the card's amount, or the change on the tray
  void CashTaken();                     // the notes the head customer holds out, into the drawer
  void GiveChange(int compartment);     // a piece from the drawer onto the tray
  void TakeBackChange(int compartment); // one piece from the tray back into the drawer
  void PaymentRecieved();
  void OnPaymentSuccessful();
  void ResetScanData();
  SceneObject* TakeBagGO();
  Placement* GetCashierPos() const;
  Vec3 GetBagPos() const;

  // what the sale under way waits for
  bool AwaitsPayment() const { return m_stage == Stage::Paying; }  // the last product is scanned
  bool CardInMachine() const { return m_stage == Stage::Card; }
  bool CashInDrawer() const { return m_stage == Stage::Cash; }
  int ChangeDueCents() const { return Cents::Of(CashGiven) - Cents::Of(BillTotal); }

  // The keyed amount, "." or "," before the cents; 0 for a text that is no amount.
  static float ParseAmount(const std::string& text);
  // Whether a is b give or take the rounding of floats.
  static bool Approximately(float a, float b);

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  enum class Stage { Idle, LaidOut, Scanning, Paying, Card, Cash };

  Sequence cardIntoMachine(Ref<Placement> Card);
  CustomerAI* head() const { return CustomersWaitingInLine.empty() ? nullptr : CustomersWaitingInLine.front(); }
  bool midSale() const { return m_stage != Stage::Idle && m_stage != Stage::LaidOut; }
  void showAmount();
  void billRow(const std::string& name, const std::string& price);
  void showCash();
  void showView(SceneObject* view, SceneObject* panel, bool shown);
  void frameView(SceneObject* view);  // as wide a field on a narrower screen
  void reject(const std::string& message);
  void completeSale(float booked);
  void readKeys();
  const productData* productOf(int barcode) const;  // none for a code outside the catalogue
  float restingHeight(int barcode) const;           // InitialYOffset of the product

  Stage m_stage = Stage::Idle;
  std::vector<std::pair<SceneObject*, float>> m_framedFov;  // each view's own vertical field, degrees
  CustomerAI* m_laidOutFor = nullptr;  // the head whose products were laid down
};

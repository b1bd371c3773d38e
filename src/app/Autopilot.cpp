#include "app/Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

#include <glm/geometric.hpp>

#include "app/Game.h"
#include "customers/CashCounter.h"
#include "customers/CustomerAI.h"
#include "hud/UIManager.h"
#include "ordering/DeliveryManager.h"
#include "ordering/ExpansionUIBlock.h"
#include "ordering/FurnitureUI.h"
#include "ordering/Laptop.h"
#include "ordering/LicenseUI.h"
#include "ordering/ProductUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerInteractor.h"
#include "shelves/BoxContainer.h"
#include "shelves/Furniture.h"
#include "shelves/MovingAssistant.h"
#include "shelves/Portion.h"
#include "shelves/ProductContainer.h"
#include "store/CurrencyManager.h"
#include "store/DeliveryScriptable.h"
#include "store/StoreManager.h"
#include "world/EnvironmentManager.h"

namespace {
constexpr float kReserve = 60.f;     // coins kept back for stock when buying licences and shelves
constexpr int kShelfBarcode = 100;   // the shelf; furniture codes start with it
constexpr float kFrame = 1.f / 60.f;
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

StoreManager* Store() { return StoreManager::Instance; }
UIManager* Hud() { return UIManager::Instance; }
PlayerInteractor* Me() { return PlayerInteractor::Instance; }
float Coins() { return CurrencyManager::Instance ? CurrencyManager::Instance->GetCoins() : 0.f; }
CashCounter* Counter() {
  StoreManager* s = Store();
  return s && !s->cashCounters.empty() ? s->cashCounters[0] : nullptr;
}
bool Shown(taskType t) {
  UIManager* hud = Hud();
  return hud && hud->AllBtns.at(size_t(t)).BtnGO && hud->AllBtns.at(size_t(t)).BtnGO->IsActive();
}
float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
Button* ButtonOf(SceneObject* o) { return o ? o->Get<Button>() : nullptr; }
// the button of that name anywhere under o (panels nest their buttons in rows and wells)
Button* ChildButton(SceneObject& o, const std::string& name) {
  for (Placement* child : o.Place().Children()) {
    if (child->Object().Name() == name)
      if (Button* b = child->Object().Get<Button>()) return b;
    if (Button* b = ChildButton(child->Object(), name)) return b;
  }
  return nullptr;
}
ProductContainer* AsProductBox(BoxContainer* b) {
  return b && b->GetBoxType() == boxtype::ProductBox ? dynamic_cast<ProductContainer*>(b) : nullptr;
}
bool Lying(const BoxContainer* b) {  // on the floor of the store, not carried nor thrown
  return b && b->Object().IsActive() && !b->Place().Parent() && !b->IsThrown;
}
std::vector<Portion*> Portions() {
  std::vector<Portion*> all;
  if (StoreManager* s = Store())
    for (Furniture* f : s->AllFurniture)
      for (Portion* p : f->Portions) all.push_back(p);
  return all;
}
// what a box of the product holds and needs (defined below)
ProductContainer::Facts BoxFacts(int code);
// The portion a unit of this box goes onto: one holding the product that has room, else an empty
// one of the storage it needs. A product on one portion only is spread onto a second while
// empty ones are left for the kinds still to come: two customers wanting it then both find a
// portion to take it from, where with one the second goes without. Beyond that, empty portions
// are kept for the licensed kinds of that storage not on the shelves yet.
Portion* PortionFor(ProductContainer& box) {
  Portion *own = nullptr, *empty = nullptr;
  int ownCount = 0, emptyCount = 0;
  for (Portion* p : Portions()) {
    if (!p->isEmpty() && p->pData.BarCode == box.Box_BarCode) ++ownCount;
    if (!p->IsProductPlaceable(box.Box_BarCode, box.storageType)) continue;
    if (p->isEmpty()) {
      ++emptyCount;
      if (!empty) empty = p;
    } else if (!own || p->Products.size() < own->Products.size()) {
      own = p;  // the emptier one first
    }
  }
  int waiting = 0;  // licensed kinds of this storage with no portion yet
  if (const DeliveryScriptable* data = Store() ? Store()->DS : nullptr)
    for (const licenseData& l : data->LicenseData) {
      if (!l.isPurchased) continue;
      for (int code = int(l.ProductsRange.x); code <= int(l.ProductsRange.y); ++code) {
        if (code == box.Box_BarCode || BoxFacts(code).storage != box.storageType) continue;
        bool shelved = false;
        for (Portion* p : Portions()) shelved |= !p->isEmpty() && p->pData.BarCode == code;
        waiting += !shelved;
      }
    }
  const bool spare = emptyCount > waiting;  // an empty portion no kind to come needs
  if (empty && ownCount == 1 && spare) return empty;
  if (own) return own;
  return empty && (ownCount == 0 || spare) ? empty : nullptr;
}
// what a box of the product holds and needs, read once a run per product
ProductContainer::Facts BoxFacts(int code) {
  static std::map<int, ProductContainer::Facts> known;
  if (auto it = known.find(code); it != known.end()) return it->second;
  ProductContainer::Facts facts{};
  const DeliveryScriptable* data = Store() ? Store()->DS : nullptr;
  if (data && code >= 0 && code < int(data->ProductsData.size()))
    facts = ProductContainer::FactsOf(data->ProductsData[size_t(code)].Box.AsTemplate()).value_or(facts);
  return known[code] = facts;
}
int UnitsOf(int code) {  // on the shelves, in boxes and on the way
  const int perBox = std::max(1, BoxFacts(code).slots);
  int units = 0;
  for (Portion* p : Portions())
    if (p->pData.BarCode == code) units += int(p->Products.size());
  if (StoreManager* s = Store())
    for (BoxContainer* b : s->AllBoxes)
      if (b->Box_BarCode == code) units += b->NumberOfProducts < 0 ? perBox : b->NumberOfProducts;
  if (DeliveryManager* d = DeliveryManager::Instance)
    for (const itemData& queued : d->DDH.DeliveryQueue)
      if (queued.BarCode == code) units += perBox;
  return units;
}
// what a tap on the payment the customer holds out meets, for the log of a serve step given up
std::string tapMeets(const CustomerAI& head) {
  const Placement* payment = head.PaymentType == paymentType::Cash ? head.MyInstatiatedCash : head.MyInstatiatedCard;
  const Camera* camera = Camera::Main();
  if (!payment || !camera) return "; no payment or camera";
  const Vec3 at = payment->Position(), screen = camera->WorldToScreenPoint(at);
  char text[400];
  const std::optional<RayHit> hit = Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y}), 3.f);
  std::snprintf(text, sizeof text, "; the payment (%s, %s) at %.2f, %.2f, %.2f, %.2f m from the eye, on screen %.0f, %.0f; a tap meets %s",
                payment->Object().Name().c_str(), payment->Object().IsActive() ? "shown" : "hidden", double(at.x), double(at.y),
                double(at.z), double(glm::length(at - camera->Place().Position())), double(screen.x), double(screen.y),
                hit && hit->object ? (hit->object->Name() + " tagged " + hit->object->Tag() + " at " +
                                      std::to_string(glm::length(hit->point - camera->Place().Position())) + " m").c_str()
                                   : "nothing");
  return text;
}
}  // namespace

Autopilot::Autopilot(Game& game, int days, bool printDays)
    : m_game(game), m_hands(game), m_days(days), m_printDays(printDays), m_log(std::make_unique<LogCapture>()) {
  Log::Info("autopilot: playing the store" + (days >= 0 ? " for " + std::to_string(days) + " days" : std::string()));
}
Autopilot::~Autopilot() = default;

void Autopilot::add(std::string name, std::function<bool()> run, float budget) {
  m_plan.push_back({std::move(name), std::move(run), budget});
}

void Autopilot::dropPlan(const std::string& why) {
  ++m_today.failedSteps;
  const Vec3 feet = m_hands.Feet();
  char where[160];
  std::snprintf(where, sizeof where, " (standing at %.2f, %.2f, %.2f, hands %d, looking at %s)", double(feet.x),
                double(feet.y), double(feet.z), int(Me()->currentState),
                Me()->currentTarget ? Me()->currentTarget->Name().c_str() : "nothing");
  std::string counter;
  if (const CashCounter* c = Counter()) {
    const CustomerAI* head = c->CustomersWaitingInLine.empty() ? nullptr : c->CustomersWaitingInLine.front();
    counter = "; at the counter " + std::to_string(c->CustomersWaitingInLine.size()) + " in line, " +
              std::to_string(c->ProdsToBeScanned.size()) + " to scan" + (c->AwaitsPayment() ? ", awaiting payment" : "") +
              (c->CardInMachine() ? ", a card in the machine" : "") + (c->CashInDrawer() ? ", cash in the drawer" : "") +
              (head && head->HoldsOutPayment() ? ", the head holds out payment" : "");
    if (head && head->HoldsOutPayment()) counter += tapMeets(*head);
  }
  Log::Info("autopilot: " + why + where + counter + "; starting over");
  m_plan.clear();
  m_hands.Stop();
  m_stepTime = 0.f;
}

void Autopilot::Frame() {
  m_hands.Frame();
  if (m_today.frames++ == 0) m_dayStarted = WallSeconds();
  countLog();
  if (++m_frames % 10 == 0) watchPeople();
  if (!Store() || !Me() || !Hud()) return;
  if (Store()->isOpen) {
    ++m_today.openFrames;
    m_today.fullFrames += Store()->CustomersCount >= Store()->Level + 1;
  }
  if (const CashCounter* c = Counter(); c && (!c->ProdsToBeScanned.empty() || c->AwaitsPayment() || c->CardInMachine() || c->CashInDrawer())) {
    ++m_today.saleFrames;
    m_today.awayFrames += Me()->currentState != State::Cashier;
  }
  if (m_wait > 0) {
    --m_wait;
    m_hands.StopLooking();  // the mouse lies still while a key or tap takes effect
    return;
  }
  if (m_plan.empty()) plan();
  if (m_plan.empty()) return;
  Step& step = m_plan.front();
  if (m_stepTime == 0.f) Log::Info("autopilot: " + step.name);
  m_stepTime += kFrame;
  const bool done = step.run();
  if (&m_plan.front() != &step) return;  // it put steps of its own first (references stay valid at the ends)
  if (done) {
    m_plan.pop_front();
    m_stepTime = 0.f;
    m_wait = 2;  // a pressed key or tap is taken at the next frame's poll
    return;
  }
  if (m_stepTime > step.budget) dropPlan("\"" + step.name + "\" took too long");
}

// ---- watching ------------------------------------------------------------------------------------

void Autopilot::countLog() {
  for (const LogCapture::Line& line : m_log->Lines())
    if (line.level == LogLevel::Error) ++m_today.errors;
  m_log->Clear();
}

void Autopilot::watchPeople() {
  for (CustomerAI* person : m_game.GetEngine().FindObjectsOfType<CustomerAI>()) {
    int& seen = m_people[person];
    if (person->isPaying) seen |= 2;
    if (person->isCustomer) seen |= 1;
    else if (seen & 1) {  // left the shop
      if (!(seen & 2)) ++m_today.gaveUp;
      seen &= ~3;
    }
    const bool stuck = !person->IsStuckFree();
    if (stuck && !(seen & 4)) ++m_today.stuck;
    seen = stuck ? seen | 4 : seen & ~4;
  }
}

void Autopilot::dayDone() {
  m_today.day = int(m_played.size()) + 1;
  m_today.level = Store()->Level;
  m_today.coins = Coins();
  m_today.frameMs = (WallSeconds() - m_dayStarted) * 1e3 / std::max(1, m_today.frames);
  int licensed = 0, shelved = 0;  // kinds the licences allow, and of them the kinds on the shelves
  if (const DeliveryScriptable* data = Store()->DS)
    for (const licenseData& l : data->LicenseData)
      for (int code = int(l.ProductsRange.x); l.isPurchased && code <= int(l.ProductsRange.y); ++code) {
        ++licensed;
        bool on = false;
        for (Portion* p : Portions()) on |= !p->isEmpty() && p->pData.BarCode == code;
        shelved += on;
      }
  char line[480];
  std::snprintf(line, sizeof line,
                "autopilot: day %d: level %d, coins %.2f, sales %.2f, customers served %d, gave up %d, stuck %d, "
                "errors %d, steps given up %d; %d frames, %.3f ms a frame; full %d%% of the open hours, "
                "%.1f s a sale at the till (%.1f s of them the till unattended); %d of %d licensed kinds on the shelves",
                m_today.day, m_today.level, double(m_today.coins), double(m_today.sales), m_today.served,
                m_today.gaveUp, m_today.stuck, m_today.errors, m_today.failedSteps, m_today.frames, m_today.frameMs,
                100 * m_today.fullFrames / std::max(1, m_today.openFrames),
                double(m_today.saleFrames) * double(kFrame) / std::max(1, m_today.served),
                double(m_today.awayFrames) * double(kFrame) / std::max(1, m_today.served), shelved, licensed);
  Log::Info(line);
  if (m_printDays) {
    std::printf("%s\n", line);
    std::fflush(stdout);
  }
  m_played.push_back(m_today);
  m_today = AutopilotDay{};
}

// ---- planning ------------------------------------------------------------------------------------

void Autopilot::plan() {
  // what needs doing first comes first: the day's end, the shop's switch, the customers, then the
  // shelves, the laptop and the furniture
  // a piece in the hands has to be set down before anything else can be done
  if (Me()->currentState == State::MovingObjects && placeFurniture()) return;
  if (endOfDay() || openShop() || serve() || restock() || placeFurniture() || laptopErrand()) return;
  // nothing to do: wait behind the counter for the next customer
  CashCounter* c = Counter();
  if (c && Me()->currentState == State::Free && c->PlayerStandPos) {
    const Vec3 stand = c->PlayerStandPos->Position();
    if (Across(m_hands.Feet(), stand) > 0.3f) add("walk to the counter", [this, stand] { return m_hands.WalkTowards(stand, 0.2f); });
  }
  if (m_plan.empty()) m_wait = 30;
}

void Autopilot::walkUpTo(std::string name, BoxContainer* box, float distance) {
  add(std::move(name), [this, box, distance] {
    const Vec3 at = box->Place().Position();
    const Vec3 from = m_hands.Feet() - at;
    const float len = std::max(0.01f, std::hypot(from.x, from.z));
    return m_hands.WalkTowards(at + Vec3(from.x, 0.f, from.z) * (distance / len), 0.3f);
  });
}

void Autopilot::handsFree() {
  add("hands free", [this] {
    PlayerInteractor& me = *Me();
    if (Laptop::Instance && Laptop::Instance->isOn) {
      m_hands.Press(Key::Escape);
      return false;
    }
    if (me.currentState == State::Cashier) {
      m_hands.Press(Key::X);
      return false;
    }
    if (me.currentState == State::Labour && me.boxContainer) {  // a box in the hands: down by the door
      const Vec3 door = DeliveryManager::Instance ? DeliveryManager::Instance->SpawnPos->Position() : m_hands.Feet();
      if (!m_hands.WalkTowards(door + Vec3(-0.8f, 0.f, 1.2f), 0.5f)) return false;
      if (me.boxContainer->isOPen) {
        m_hands.Press(Key::C);
        return false;
      }
      m_hands.LookTowards(m_hands.Feet() + Vec3(0.f, 0.2f, 1.f));
      m_hands.Press(Key::G);
      return false;
    }
    return me.currentState == State::Free;
  });
}

bool Autopilot::endOfDay() {
  StoreManager& s = *Store();
  const bool ending = (Hud()->EndDay && Hud()->EndDay->IsActive()) || (s.DailyStatsPanel && s.DailyStatsPanel->IsActive());
  if (!ending) return false;
  if (Me()->currentState == State::Cashier || (Laptop::Instance && Laptop::Instance->isOn)) handsFree();
  add("end the day", [this] {
    StoreManager& s = *Store();
    if (s.DailyStatsPanel && s.DailyStatsPanel->IsActive()) return true;
    if (Button* b = ButtonOf(Hud()->EndDay)) m_hands.TapButton(*b);
    return false;
  }, 5.f);
  add("confirm the day's summary", [this] {
    StoreManager& s = *Store();
    if (!s.DailyStatsPanel || !s.DailyStatsPanel->IsActive()) {
      dayDone();
      return true;
    }
    m_hands.Press(Key::Enter);
    return false;
  }, 5.f);
  return true;
}

bool Autopilot::openShop() {
  StoreManager& s = *Store();
  SceneObject* sw = m_game.GetEngine().FindObject("OpenClose");
  if (s.isOpen || !s.canOpen || !sw) return false;
  handsFree();
  const Vec3 at = sw->Place().Position();
  const Vec3 stand{at.x, 0.f, at.z + 1.3f};
  add("walk to the shop's switch", [this, stand] { return m_hands.WalkTowards(stand, 0.25f); });
  add("open the shop", [this, at] {
    if (Store()->isOpen) return true;
    if (m_hands.LookTowards(at) && Shown(taskType::OpenShop)) m_hands.Press(Key::P);
    return false;
  }, 5.f);
  return true;
}

bool Autopilot::serve() {
  CashCounter* c = Counter();
  if (!c || !c->PlayerStandPos) return false;
  const bool someone = !c->CustomersWaitingInLine.empty() || !c->ProdsToBeScanned.empty();
  if (!someone) return false;
  if (Me()->currentState != State::Cashier) {
    handsFree();
    const Vec3 stand = c->PlayerStandPos->Position();
    add("walk behind the counter", [this, stand] { return m_hands.WalkTowards(stand, 0.2f); });
    add("take the till", [this] {
      if (Me()->currentState == State::Cashier) return true;
      if (Shown(taskType::UseCounter)) m_hands.Press(Key::U);
      return false;
    }, 5.f);
  }
  // one customer from the first product to the payment taken
  add("serve the customer", [this] {
    CashCounter& c = *Counter();
    if (Me()->currentState != State::Cashier) return true;  // the day's end or a fault took the till
    if (!c.ProdsToBeScanned.empty() && !c.AwaitsPayment() && !c.CardInMachine() && !c.CashInDrawer()) {
      m_hands.TapWorld(c.ProdsToBeScanned.back()->Place().Position() + Vec3(0.f, 0.05f, 0.f));
      m_wait = 6;
      return false;
    }
    CustomerAI* head = c.CustomersWaitingInLine.empty() ? nullptr : c.CustomersWaitingInLine.front();
    if (head && c.AwaitsPayment() && head->HoldsOutPayment()) {
      Placement* payment = head->PaymentType == paymentType::Cash ? head->MyInstatiatedCash : head->MyInstatiatedCard;
      if (payment) m_hands.TapWorld(payment->Position());
      m_wait = 6;
      return false;
    }
    if (c.CardInMachine() && c.Card_CVC && c.Card_CVC->ActiveSelf()) {
      const float bill = c.BillTotal;
      const std::string amount = NumberText::GeneralText(bill);
      // the keys go first; this step stays behind them and comes again (it is running: it is
      // not removed here)
      m_stepTime = 0.f;
      std::deque<Step> keys;
      for (char ch : amount) {
        const Key k = ch == '.' ? Key::Period : Key(int(Key::Alpha0) + (ch - '0'));
        keys.push_back({std::string("key ") + ch, [this, k] { m_hands.Press(k); return true; }, 2.f});
      }
      keys.push_back({"key Enter", [this, bill] {
                        m_hands.Press(Key::Enter);
                        m_today.sales += bill;
                        ++m_today.served;
                        return true;
                      }, 2.f});
      m_plan.insert(m_plan.begin(), keys.begin(), keys.end());
      return false;
    }
    if (c.CashInDrawer() && c.CashDrawerPanel) {
      const int due = c.ChangeDueCents() - c.Tray.TotalCents();
      if (due > 0) {  // the largest piece that still fits
        for (int i = 0; i < int(c.Tray.Pieces.size()); ++i)
          if (c.Tray.Pieces[size_t(i)] <= due) {
            if (Button* piece = ChildButton(*c.CashDrawerPanel, "Piece" + std::to_string(i))) m_hands.TapButton(*piece);
            break;
          }
        m_wait = 4;
        return false;
      }
      if (due < 0) {  // too much on the tray: the smallest piece lying there goes back
        for (int i = int(c.Tray.Pieces.size()) - 1; i >= 0; --i)
          if (c.Tray.Count(i) > 0) {
            if (Button* pile = ChildButton(*c.CashDrawerPanel, "Pile" + std::to_string(i))) m_hands.TapButton(*pile);
            break;
          }
        m_wait = 4;
        return false;
      }
      if (Button* ok = ChildButton(*c.CashDrawerPanel, "Ok")) {
        m_today.sales += c.BillTotal;
        ++m_today.served;
        m_hands.TapButton(*ok);
      }
      m_wait = 4;
      return false;
    }
    return c.CustomersWaitingInLine.empty() && c.ProdsToBeScanned.empty();
  }, 90.f);
  return true;
}

bool Autopilot::restock() {
  StoreManager& s = *Store();
  if (s.SetPricePanel && s.SetPricePanel->IsActive()) {
    add("confirm the price", [this] {
      if (!Store()->SetPricePanel->IsActive()) return true;
      m_hands.Press(Key::Enter);
      return false;
    }, 3.f);
    return true;
  }
  // the nearest lying box whose units have somewhere to go
  ProductContainer* box = nullptr;
  Portion* portion = nullptr;
  float nearest = 1e9f;
  for (BoxContainer* b : s.AllBoxes) {
    ProductContainer* pb = AsProductBox(b);
    if (!pb || !Lying(pb)) continue;
    if (auto rested = m_boxRested.find(pb); rested != m_boxRested.end() && Time::time < rested->second) continue;
    Portion* p = pb->NumberOfProducts == 0 ? nullptr : PortionFor(*pb);
    if (pb->NumberOfProducts != 0 && !p) continue;
    const float d = Across(pb->Place().Position(), m_hands.Feet());
    if (d < nearest) nearest = d, box = pb, portion = p;
  }
  if (!box) return false;
  handsFree();
  walkUpTo("walk to a box", box, 1.1f);
  add("pick the box up", [this, box] {
    if (Me()->boxContainer) return true;
    if (!Lying(box)) return true;  // gone meanwhile: the next step finds nothing in the hands
    // another box lying in front of this one is as good: the next errand fills from that
    if (m_hands.LookTowards(box->Place().Position() + Vec3(0.f, 0.1f, 0.f)) && Shown(taskType::CarryBox)) {
      m_hands.Press(Key::E);
      m_wait = 10;
    }
    return false;
  }, 6.f);
  add("open the box", [this, box]() mutable {
    box = AsProductBox(Me()->boxContainer);
    if (!box) return true;
    if (box->isOPen || box->NumberOfProducts == 0) return true;
    if (Shown(taskType::OpenBox)) m_hands.Press(Key::O);
    m_wait = 20;
    return false;
  }, 6.f);
  add("fill the shelves", [this, box, target = portion]() mutable {
    if (m_stepTime <= kFrame * 1.5f) {
      m_lastPlaced = m_stepTime;
      m_boxUnits = 1 << 30;
    }
    if (AsProductBox(Me()->boxContainer) != box) {  // another box was picked up
      box = AsProductBox(Me()->boxContainer);
      target = nullptr;
      if (!box) return true;
    }
    if (Store()->SetPricePanel && Store()->SetPricePanel->IsActive()) {
      m_hands.Press(Key::Enter);
      m_wait = 30;
      return false;
    }
    if (box->isEmpty() || box->NumberOfProducts == 0) return true;
    // customers waiting at the counter come first; and a portion no unit goes onto for a while
    // (no aim at it offered) is left for the next errand
    if (const CashCounter* c = Counter(); c && !c->ProdsToBeScanned.empty()) return true;
    if (m_stepTime - m_lastPlaced > 12.f) {  // and that box is left alone for a while
      m_boxRested[box] = Time::time + 60.f;
      return true;
    }
    if (!target || target->isFull() || (!target->isEmpty() && target->pData.BarCode != box->Box_BarCode)) {
      target = PortionFor(*box);
      if (!target) return true;  // no room left: the box goes back down
    }
    // the ray may meet the board above or the piece's frame: other points of the zone, and a
    // step further back, are tried in turn
    static const Vec3 aims[] = {{0.f, 0.25f, 0.f}, {0.f, 0.1f, 0.f}, {0.f, 0.4f, 0.f}, {0.25f, 0.2f, 0.f},
                                {-0.25f, 0.2f, 0.f}, {0.f, 0.15f, -0.15f}};
    const size_t aim = size_t(m_aimTry) % std::size(aims);
    const Vec3 zone = target->Place().TransformPoint(aims[aim]);
    // straight in front of the portion, on the side its customers stand
    Vec3 front = target->Place().Forward();
    const Furniture* piece = nullptr;
    for (const SceneObject* o = &target->Object(); o && !piece; o = o->Parent()) piece = o->Get<Furniture>();
    if (piece)
      if (const Placement* standing = piece->StandingPos.empty() ? nullptr : piece->StandingPos[0])
        if (glm::dot(standing->Position() - piece->Place().Position(), front) < 0.f) front = -front;
    front.y = 0.f;
    front = glm::length(front) > 0.01f ? glm::normalize(front) : Vec3(0.f, 0.f, -1.f);
    static const float backs[] = {1.2f, 1.6f, 0.9f};
    const Vec3 stand = zone + front * backs[size_t(m_aimTry / int(std::size(aims))) % std::size(backs)];
    if (!m_hands.WalkTowards(stand, 0.3f)) return false;
    if (!m_hands.LookTowards(zone)) return false;
    if (box->NumberOfProducts < m_boxUnits) m_lastPlaced = m_stepTime;  // a unit went onto the shelf
    m_boxUnits = box->NumberOfProducts;
    // the portion in view takes the unit (the one aimed at, or a neighbour that can take it too)
    const Portion* inView = Me()->currentTarget ? Me()->currentTarget->Get<Portion>() : nullptr;
    if (Shown(taskType::PlaceProduct) && inView && inView->IsProductPlaceable(box->Box_BarCode, box->storageType)) {
      m_hands.Press(Key::Alpha1);
      m_wait = 4;
    } else {
      ++m_aimTry;
      m_wait = 2;
    }
    return false;
  }, 60.f);
  add("put the box away", [this] {
    PlayerInteractor& me = *Me();
    ProductContainer* box = AsProductBox(me.boxContainer);
    if (!box) return true;
    if (box->isEmpty() || box->NumberOfProducts == 0) {  // into the bin by the door
      SceneObject* bin = m_game.GetEngine().FindObject("Bin");
      if (!bin) return true;
      const Vec3 at = bin->Place().Position();
      if (!m_hands.WalkTowards(at + Vec3(-1.3f, 0.f, 0.f), 0.3f)) return false;
      if (!m_hands.LookTowards(at + Vec3(0.f, 0.3f, 0.f))) return false;
      m_hands.Press(Key::G);
      m_wait = 30;
      return false;
    }
    return true;  // with units left, the next errand's hands-free step sets it down
  }, 30.f);
  return true;
}

bool Autopilot::placeFurniture() {
  StoreManager& s = *Store();
  BoxContainer* box = nullptr;
  for (BoxContainer* b : s.AllBoxes)
    if (b->GetBoxType() == boxtype::FurnitureBox && Lying(b)) box = b;
  if (!box && Me()->currentState != State::MovingObjects) return false;
  if (box) {
    handsFree();
    walkUpTo("walk to the furniture box", box, 1.3f);
    add("unpack the furniture", [this, box] {
      if (Me()->currentState == State::MovingObjects) return true;
      if (!Lying(box)) return true;
      if (m_hands.LookTowards(box->Place().Position() + Vec3(0.f, 0.3f, 0.f)) && Shown(taskType::CarryBox))
        m_hands.Press(Key::E);
      return false;
    }, 6.f);
  }
  // Rows of shelves facing the back, with aisles a person and a trolley of boxes pass: first the
  // far row (its pieces stood in front of from the open floor before the near row is up), then
  // the near row, the first back to back with the starting shelf. The piece stands three metres
  // ahead of the player (where it looks, level), so the player stands three metres short of it.
  add("place the furniture", [this] {
    if (Me()->currentState != State::MovingObjects) return true;
    static const Vec3 spots[] = {{0.6f, 0.f, 3.f}, {3.4f, 0.f, 3.f}, {-4.6f, 0.f, 3.f}, {6.2f, 0.f, 3.f},
                                 {-2.f, 0.f, 0.6f}, {1.2f, 0.f, 0.6f}, {4.4f, 0.f, 0.6f}, {-5.4f, 0.f, 0.6f},
                                 // then wherever the floor is free
                                 {8.f, 0.f, 3.f}, {8.f, 0.f, 0.6f}, {-8.f, 0.f, 3.f}, {7.f, 0.f, -1.5f}, {1.f, 0.f, -1.8f},
                                 {4.f, 0.f, -1.8f}};
    const Vec3 spot = spots[size_t(m_spotTried) % std::size(spots)];
    const Vec3 stand = spot - Vec3(0.f, 0.f, 3.f);
    if (!m_hands.WalkTowards(stand, 0.15f)) {
      if (m_stepTime > 8.f * float(m_spotTried % int(std::size(spots)) + 1)) ++m_spotTried;  // cannot get there: the next spot
      return false;
    }
    if (!m_hands.LookTowards({stand.x, m_hands.Eyes().y, stand.z + 5.f}, true)) return false;
    if (Shown(taskType::PlaceFurniture)) {
      m_hands.Press(Key::F);
      m_wait = 20;
      return false;
    }
    ++m_spotTried;  // a red ghost here: try the next spot
    m_wait = 10;
    return false;
  }, 120.f);
  return true;
}

bool Autopilot::laptopErrand() {
  Laptop* laptop = Laptop::Instance;
  StoreManager& s = *Store();
  if (!laptop || !s.DS || Time::time < m_laptopAfter || !Me()->CanUseLaptop) return false;
  const DeliveryScriptable& data = *s.DS;
  const float coins = Coins();
  // what is worth buying now: a licence or section the level allows, stock that runs low, a shelf
  int licence = -1, section = -1;
  for (size_t i = 0; i < data.LicenseData.size(); ++i) {
    const licenseData& l = data.LicenseData[i];
    if (!l.isPurchased && s.Level >= l.RequiredStoreLvl && coins >= l.Price + kReserve) {
      licence = int(i);
      break;
    }
  }
  // a section only once no licence within a level is waiting that the coins come near: more
  // kinds on the shelves sell more to every customer than more floor does
  bool licenceSoon = false;
  for (const licenseData& l : data.LicenseData)
    licenceSoon |= !l.isPurchased && l.RequiredStoreLvl <= s.Level + 1 && l.Price <= 3.f * coins;
  for (size_t i = 0; i < data.ExpansionData.size() && licence < 0 && !licenceSoon; ++i) {
    const expansionData& e = data.ExpansionData[i];
    if (e.isPurchased) continue;
    if (s.Level >= e.RequiredStoreLvl && coins >= e.Price + kReserve) section = int(i);
    break;
  }
  // stock: the owned products that run low (two portions' worth), the fewest units first; a
  // product not on the shelves yet comes in one box, for an empty portion of its storage
  std::vector<std::pair<int, int>> low;  // units, product
  for (size_t i = 0; i < data.LicenseData.size(); ++i) {
    const licenseData& l = data.LicenseData[i];
    if (!l.isPurchased) continue;
    for (int code = int(l.ProductsRange.x); code <= int(l.ProductsRange.y); ++code) {
      if (code < 0 || code >= int(data.ProductsData.size())) continue;
      const ProductContainer::Facts box = BoxFacts(code);
      bool shelved = false, room = false;
      for (Portion* portion : Portions()) {
        shelved |= portion->pData.BarCode == code && !portion->isEmpty();
        room |= portion->isEmpty() && portion->IsProductPlaceable(code, box.storage);
      }
      if (!shelved && !room) continue;  // nowhere to put it
      const int units = UnitsOf(code);
      if (units < (shelved ? 2 * data.ProductsData[size_t(code)].Capacity() : 1)) low.emplace_back(units, code);
    }
  }
  std::sort(low.begin(), low.end());
  std::vector<int> products;
  float cart = 0.f;
  bool newOne = false;
  for (const auto& [units, code] : low) {
    const float price = data.ProductsData[size_t(code)].AvgCost * float(BoxFacts(code).slots);
    if (products.size() >= 3 || cart + price + 5.f > coins || (units == 0 && newOne)) continue;
    newOne |= units == 0;
    cart += price;
    products.push_back(code);
  }
  const int product = products.empty() ? -1 : products[0];
  // furniture: a piece of the storage a licensed kind needs when no portion can take it (a
  // fridge for the cold goods), else a shelf once every portion is taken and nothing else is
  // wanted; one at a time
  int piece = -1;
  bool pieceComing = Me()->currentState == State::MovingObjects;
  for (BoxContainer* b : s.AllBoxes) pieceComing |= b->GetBoxType() == boxtype::FurnitureBox;
  if (DeliveryManager* d = DeliveryManager::Instance)
    for (const itemData& q : d->DDH.DeliveryQueue) pieceComing |= q.BarCode >= kShelfBarcode;
  if (licence < 0 && !pieceComing && s.AllFurniture.size() < 12) {
    for (size_t i = 0; i < data.LicenseData.size() && piece < 0; ++i) {
      const licenseData& l = data.LicenseData[i];
      if (!l.isPurchased) continue;
      for (int code = int(l.ProductsRange.x); code <= int(l.ProductsRange.y) && piece < 0; ++code) {
        if (code < 0 || code >= int(data.ProductsData.size())) continue;
        const ProductContainer::Facts box = BoxFacts(code);
        bool room = false;
        for (Portion* portion : Portions()) room |= portion->IsProductPlaceable(code, box.storage) || portion->pData.BarCode == code;
        const size_t kind = size_t(box.storage);
        if (!room && kind < data.FurnitureData.size() && coins >= data.FurnitureData[kind].AvgCost + 2.f * kReserve)
          piece = int(kind);
      }
    }
    if (piece < 0 && section < 0 && product < 0 && !data.FurnitureData.empty()) {
      int emptyPortions = 0;
      for (Portion* p : Portions()) emptyPortions += p->isEmpty();
      if (emptyPortions == 0 && coins >= data.FurnitureData[0].AvgCost + 3.f * kReserve) piece = 0;
    }
  }
  const bool shelf = piece >= 0;
  if (licence < 0 && section < 0 && product < 0 && !shelf) return false;
  m_laptopAfter = Time::time + 20.f;
  handsFree();
  const Vec3 at = laptop->Place().Position();
  add("walk to the laptop", [this, at] { return m_hands.WalkTowards({at.x - 1.f, 0.f, at.z}, 0.25f); });
  add("turn the laptop on", [this, at] {
    if (Laptop::Instance->isOn) return true;
    if (m_hands.LookTowards(at + Vec3(0.f, 0.1f, 0.f)) && Shown(taskType::UseLaptop)) m_hands.Press(Key::L);
    return false;
  }, 6.f);
  const auto tap = [this](std::string name, std::function<Button*()> which) {
    add(std::move(name), [this, which] {
      Button* b = which();
      if (!b) return true;  // not offered (bought meanwhile, or too dear): nothing to do
      m_hands.TapButton(*b);
      m_wait = 4;
      return true;
    }, 4.f);
  };
  if (licence >= 0) {
    tap("the management view", [] { return ButtonOf(&Laptop::Instance->ManagmentBtn->Object()); });
    tap("the licences", [] { return Laptop::Instance->LicenseBtn ? ButtonOf(&Laptop::Instance->LicenseBtn->Object()) : nullptr; });
    tap("buy licence " + std::to_string(licence + 1), [licence] {
      LicenseUI* l = Laptop::Instance->LicenseUIBlocks.at(size_t(licence));
      return l->PurcheseBtn && l->PurcheseBtn->IsActive() ? ButtonOf(l->PurcheseBtn) : nullptr;
    });
  } else if (section >= 0 && !shelf) {
    tap("the management view", [] { return ButtonOf(&Laptop::Instance->ManagmentBtn->Object()); });
    tap("the sections", [] { return ButtonOf(&Laptop::Instance->ExpandBtn->Object()); });
    tap("buy section " + std::to_string(section + 1), [section] {
      ExpansionUIBlock* e = Laptop::Instance->ExpandUIBlocks.at(size_t(section));
      return e->PurcheseBtn && e->PurcheseBtn->IsActive() ? ButtonOf(e->PurcheseBtn) : nullptr;
    });
  } else {
    tap("the market", [] { return ButtonOf(&Laptop::Instance->MarketBtn->Object()); });
    // a card on screen is clicked; one further down its list is reached with the pad
    const auto addToCart = [this](std::string name, std::function<Button*()> which) {
      add(std::move(name), [this, which] {
        Button* b = which();
        if (!b) return true;  // not offered: nothing to do
        m_wait = 4;
        if (m_hands.InView(*b)) {
          m_hands.TapButton(*b);
          return true;
        }
        return m_hands.PadTo(*b);
      }, 10.f);
    };
    // the stock that runs low comes in the same visit as a piece of furniture
    if (product >= 0) {
      tap("the products", [] { return ButtonOf(&Laptop::Instance->ProductsBtn->Object()); });
      for (int code : products) {
        int group = 0, card = code;
        for (size_t i = 0; i < data.LicenseData.size(); ++i)
          if (code >= int(data.LicenseData[i].ProductsRange.x) && code <= int(data.LicenseData[i].ProductsRange.y))
            group = int(i), card = code - int(data.LicenseData[i].ProductsRange.x);
        addToCart("a box of " + data.GetName(code), [group, card]() -> Button* {
          const std::vector<productBlockUI>& groups = Laptop::Instance->ProductUIBlocks;
          if (size_t(group) >= groups.size() || size_t(card) >= groups[size_t(group)].ProductUIBlocks.size()) return nullptr;
          ProductUI* ui = groups[size_t(group)].ProductUIBlocks[size_t(card)];
          return ui && ui->Object().IsActive() ? ChildButton(ui->Object(), "AddToCart") : nullptr;
        });
      }
    }
    if (shelf) {
      tap("the furniture", [] { return ButtonOf(&Laptop::Instance->FurnitureBtn->Object()); });
      addToCart("a piece of furniture " + std::to_string(piece + 1), [piece]() -> Button* {
        const std::vector<FurnitureUI*>& cards = Laptop::Instance->FurnitureUIBlocks;
        return size_t(piece) >= cards.size() || !cards[size_t(piece)] ? nullptr : ChildButton(cards[size_t(piece)]->Object(), "AddToCart");
      });
    }
    tap("check out", [this] {
      if (Laptop::Instance->Orders.empty()) return (Button*)nullptr;
      return ButtonOf(m_game.GetEngine().FindObject("Buy"));
    });
  }
  add("turn the laptop off", [this] {
    if (!Laptop::Instance->isOn) return true;
    if (!Laptop::Instance->Orders.empty())  // a cart that could not be paid is emptied
      if (Button* clear = ButtonOf(m_game.GetEngine().FindObject("Clear")); clear && clear->Object().IsActive()) {
        m_hands.TapButton(*clear);
        m_wait = 4;
        return false;
      }
    m_hands.Press(Key::Escape);
    m_wait = 4;
    return false;
  }, 5.f);
  return true;
}

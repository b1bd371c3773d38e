#include "content/StoreScene.h"

#include <string>

#include "hud/UIManager.h"
#include "ordering/DeliveryManager.h"
#include "ordering/Laptop.h"
#include "persistence/JsonManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Widgets.h"
#include "player/AudioManager.h"
#include "player/PlayerInteractor.h"
#include "quests/QuestManager.h"
#include "shelves/Quill_ObjectPooler.h"
#include "story/TutorialController.h"
#include "store/CurrencyManager.h"
#include "store/CurrencyUi.h"
#include "store/StoreManager.h"
#include "world/EnvironmentManager.h"
#include "world/OpenDoor.h"
#include "world/ToogleSignBoard.h"

namespace {
constexpr int kSections = 8;  // one per catalogue expansion

// ---- widget helpers ---------------------------------------------------------------------------

SceneObject& Group(Scene& s, SceneObject* parent, const std::string& name, bool shown = true) {
  SceneObject& o = s.Create(name, parent);
  o.SetActive(shown);
  return o;
}

TextLabel& Label(Scene& s, SceneObject* parent, const std::string& name, const std::string& text, float size = 24.f) {
  TextLabel& label = s.Create(name, parent).Add<TextLabel>();
  label.text = text;
  label.fontSize = size;
  return label;
}

template <class F>
Button& MakeButton(Scene& s, SceneObject* parent, const std::string& name, const std::string& caption, F&& onClick,
                   bool shown = true) {
  SceneObject& o = s.Create(name, parent);
  o.Add<Image>().color = Color::Hex(0x2f6fdf);
  Button& button = o.Add<Button>();
  button.onClick.AddListener(std::forward<F>(onClick));
  Label(s, &o, "Caption", caption, 20.f);
  o.SetActive(shown);
  return button;
}

Placement* MessageBox(Scene& s, SceneObject* parent, const std::string& name, const std::string& text) {
  SceneObject& box = s.Create(name, parent);
  box.Add<Image>().color = Color::Hex(0x202020, 0.85f);
  Label(s, &box, "Text", text);
  box.SetActive(false);
  return &box.Place();
}

// ---- kept managers ----------------------------------------------------------------------------

void AddKeptManagers(Scene& s) {
  s.Create("JsonManager").Add<JsonManager>();
  s.Create("CurrencyManager").Add<CurrencyManager>()._CoinDefaultValue = kStartingCoins;

  // the effects are made in code under their enumeration names (GameSounds)
  AudioManager& audio = s.Create("AudioManager").Add<AudioManager>();
  auto sound = [](std::string_view clip, float volume = 0.7f, float pitch = 1.f) {
    Sound made;
    made.clip = AudioClips::Find(clip);
    if (!made.clip) Log::Warning("The store has no sound '" + std::string(clip) + "'");
    made.mixer = "Effects";
    made.volume = volume;
    made.pitch = pitch;
    return made;
  };
  audio.CounterSounds = {
      {cashierSound::Beep, sound(NameOf(cashierSound::Beep))},
      {cashierSound::Typing, sound(NameOf(cashierSound::Typing), 0.5f)},
      {cashierSound::PaymentRejected, sound(NameOf(cashierSound::PaymentRejected))},
      {cashierSound::PaymentSucess, sound(NameOf(cashierSound::PaymentSucess))},
      {cashierSound::CusArrived, sound(NameOf(cashierSound::CusArrived))},
  };
  audio.BoxSounds = {
      {boxSound::OpenBox, sound(NameOf(boxSound::OpenBox))},
      {boxSound::ThrowBox, sound(NameOf(boxSound::ThrowBox))},
      {boxSound::TakeProduct, sound(NameOf(boxSound::TakeProduct), 0.6f, 1.1f)},
      {boxSound::PlaceProduct, sound(NameOf(boxSound::PlaceProduct), 0.6f)},
  };
  audio.Sfx = {{sfx::Error, sound(NameOf(sfx::Error))}};

  s.Create("QuestManager").Add<QuestManager>();
}

// ---- the HUD ----------------------------------------------------------------------------------

UIManager& AddHud(Scene& s, StoreManager& store) {
  SceneObject& canvas = s.Create("HUD");
  UIManager& hud = canvas.Add<UIManager>();
  UIManager* ui = &hud;

  hud.ControllerCanvas = &Group(s, &canvas, "ControllerCanvas");
  hud.TimeBox = &Group(s, &canvas, "TimeBox");
  Label(s, hud.TimeBox, "Time", "06:00");
  hud.SeasonBox = &Group(s, &canvas, "SeasonBox");
  SceneObject& dot = s.Create("Dot", &canvas);
  hud.Dot = &dot.Add<Image>();
  hud.Default = Color::White();
  hud.Green = Color::Hex(0x35d04a);
  hud.Dot->color = hud.Default;

  // task buttons, in taskType order, all hidden until something offers them
  hud.AllUIBtns = &Group(s, &canvas, "AllUIBtns");
  struct Entry {
    taskType type;
    const char* caption;
    void (UIManager::*handler)();
  };
  const Entry entries[] = {
      {taskType::CarryBox, "Pick Up", &UIManager::PickItem},
      {taskType::OpenBox, "Open", &UIManager::OpenBox},
      {taskType::CloseBox, "Close", &UIManager::CloseBox},
      {taskType::ThrowBox, "Throw", &UIManager::ThrowBox},
      {taskType::PlaceFurniture, "Place", &UIManager::PlaceFurniture},
      {taskType::PlaceProduct, "Place", &UIManager::PlaceProduct},
      {taskType::TakeProduct, "Take", &UIManager::TakeProduct},
      {taskType::RotateFurniture, "Rotate", &UIManager::RotateFurniture},
      {taskType::UseLaptop, "Use Laptop", &UIManager::UseLaptop},
      {taskType::UseCounter, "Use Counter", &UIManager::UseCashCounter},
      {taskType::LeaveCounter, "Leave Counter", &UIManager::LeaveCashCounter},
      {taskType::OpenShop, "Open Shop", &UIManager::OpenShop},
      {taskType::CloseShop, "Close Shop", &UIManager::CloseShop},
      {taskType::ChangePrice, "Change Price", &UIManager::ChangePrice},
      {taskType::MoveFurniture, "Move", &UIManager::MoveFurniture},
  };
  for (const Entry& e : entries) {
    const auto handler = e.handler;
    Button& button = MakeButton(s, hud.AllUIBtns, std::string("Btn_") + e.caption, e.caption,
                                [ui, handler] { (ui->*handler)(); }, false);
    hud.AllBtns.push_back({e.type, &button.Object()});
  }
  hud.AllBtns.push_back({taskType::All, nullptr});  // no button stands for every task

  // message boxes
  hud.DeliveryMessageBox = MessageBox(s, &canvas, "DeliveryMessageBox", "DELIVERY ARRIVED");
  hud.ExpenseExceededMessageBox = MessageBox(s, &canvas, "ExpenseExceededMessageBox", "EXPENSES EXCEEDED");
  hud.LowBalanceMessageBox = MessageBox(s, &canvas, "LowBalanceMessageBox", "LOW BALANCE");
  hud.invalidPortionBox = MessageBox(s, &canvas, "invalidPortionBox", "THIS PRODUCT DOESN'T GO HERE");
  hud.GenericMessageBox = MessageBox(s, &canvas, "GenericMessageBox", "");
  hud.MessageTxt = hud.GenericMessageBox->Object().GetInChildren<TextLabel>(true);

  // the day's end: the control offered at night, the summary and its confirmation
  StoreManager* manager = &store;
  hud.EndDay = &MakeButton(s, &canvas, "EndDay", "End Day", [manager] { manager->ShowDayEndPanel(); }, false).Object();
  SceneObject& stats = Group(s, &canvas, "DailyStatsPanel", false);
  Label(s, &stats, "Title", "Today");
  Label(s, &stats, "IncomeCaption", "Income");
  store.DailyIncome = &Label(s, &stats, "DailyIncome", "0 $");
  Label(s, &stats, "ExpenseCaption", "Expense");
  store.DailyExpense = &Label(s, &stats, "DailyExpense", "0 $");
  MakeButton(s, &stats, "OK", "OK", [manager] { manager->EndDaypanelOkay(); });
  store.DailyStatsPanel = &stats;

  store.StoreLvlText = &Label(s, &canvas, "StoreLvlText", "1");

  // the price panel: step buttons of a cent and of a coin, the slider from cost (0) through
  // the market price (1) to as far above it (2)
  SceneObject& panel = Group(s, &canvas, "SetPricePanel", false);
  store.SetPricePanel = &panel;
  store.ProductImg = &s.Create("ProductImg", &panel).Add<Image>();
  store.AvgCostTxt = &Label(s, &panel, "AvgCostTxt", "");
  store.MarketPriceTxt = &Label(s, &panel, "MarketPriceTxt", "");
  store.PriceTxt = &Label(s, &panel, "PriceTxt", "");
  store.ProfitTxt = &Label(s, &panel, "ProfitTxt", "");
  Slider& slider = s.Create("ValueSlider", &panel).Add<Slider>();
  slider.minValue = 0.f;
  slider.maxValue = 2.f;
  slider.onValueChanged.AddListener([manager](float v) { manager->SetValue(v); });
  store.ValueSlider = &slider;
  const std::pair<const char*, float> steps[] = {{"-1", -1.f}, {"-0.01", -0.01f}, {"+0.01", 0.01f}, {"+1", 1.f}};
  for (const auto& [caption, step] : steps)
    MakeButton(s, &panel, std::string("Step") + caption, caption, [manager, step = step] { manager->IncValue(step); });
  MakeButton(s, &panel, "Okay", "OK", [manager] { manager->Okay(); });

  // the coin display
  SceneObject& coins = s.Create("Coins", &canvas);
  CurrencyUi& display = coins.Add<CurrencyUi>();
  display._coinsText = &Label(s, &coins, "CoinsText", "0");
  display.Anim = &Group(s, &coins, "CoinGain", false);
  return hud;
}

// ---- the store --------------------------------------------------------------------------------

void BuildStore(Scene& s, StoreManager& store) {
  SceneObject& building = s.Create("Store");
  store.storeAssets = &s.Create("StoreAssets", &building).Place();
  SceneObject& firstShelf = s.Create("FirstShelfTrans", &building);
  firstShelf.Place().localPosition = {-4.f, 0.f, 2.f};
  firstShelf.Place().SetLocalEuler({0.f, 90.f, 0.f});
  store.FirstShelfTrans = &firstShelf.Place();

  SceneObject& area = s.Create("FurniturePlacableArea", &building);
  area.SetTag("FurniturePlacableArea");

  // closed sections along the back of the store, opened in this order
  for (int i = 0; i < kSections; ++i) {
    SceneObject& blocker = s.Create("Section" + std::to_string(i + 1), &building);
    blocker.Place().localPosition = {-8.75f + 2.5f * float(i), 0.f, 9.f};
    store.shopSections.push_back(&blocker);
  }

  SceneObject& front = s.Create("ShopFront", &building);
  front.Place().localPosition = {0.f, 0.f, -7.f};
  OpenDoor& doors = front.Add<OpenDoor>();
  doors.DoorLeft = &s.Create("DoorLeft", &front);
  doors.DoorLeft->Place().localPosition = {-0.75f, 0.f, 0.f};
  doors.DoorRight = &s.Create("DoorRight", &front);
  doors.DoorRight->Place().localPosition = {0.75f, 0.f, 0.f};
  store.Door = &doors;
  SceneObject& sign = s.Create("SignBoard", &front);
  sign.SetTag("OpenClose");
  sign.Place().localPosition = {2.f, 2.2f, 0.f};
  store.TSB = &sign.Add<ToogleSignBoard>();
}

void AddPools(Scene& s) {
  Quill_ObjectPooler& pooler = s.Create("ObjectPooler").Add<Quill_ObjectPooler>();
  pooler.Objects.resize(2);
  Quill_ObjectPooler::obj& people = pooler.Objects[size_t(objTypes::Customer)];
  people.objType = objTypes::Customer;
  people.Prefabs = {Templates::Find("person/0"), Templates::Find("person/1")};
  people.EachPrefabLimit = {6, 6};
  Quill_ObjectPooler::obj& bags = pooler.Objects[size_t(objTypes::Bag)];
  bags.objType = objTypes::Bag;
  bags.Prefabs = {Templates::Find("bag")};
}
}  // namespace

void BuildStoreScene(Scene& s) {
  AddKeptManagers(s);

  // the store manager first of the store's own objects: it is created, and starts, before
  // everything that reads the catalogue it prepares (the laptop's start comes after its own)
  SceneObject& managerObject = s.Create("StoreManager");
  StoreManager& store = managerObject.Add<StoreManager>();
  managerObject.Add<TutorialController>().SetEnabled(false);

  AddPools(s);
  BuildStore(s, store);
  AddHud(s, store);

  SceneObject& player = s.Create("Player");
  player.SetTag("Player");
  player.Place().localPosition = {0.f, 0.f, -4.f};
  player.Add<PlayerInteractor>();

  SceneObject& laptop = s.Create("Laptop");
  laptop.SetTag("Laptop");
  laptop.Place().localPosition = {5.f, 1.f, -3.f};
  laptop.Add<Laptop>();

  s.Create("Clock").Add<EnvironmentManager>();

  SceneObject& delivery = s.Create("DeliveryManager");
  DeliveryManager& deliveries = delivery.Add<DeliveryManager>();
  SceneObject& spot = s.Create("DeliveryPoint", &delivery);
  spot.Place().localPosition = {6.f, 0.5f, -5.5f};
  deliveries.SpawnPos = &spot.Place();
}

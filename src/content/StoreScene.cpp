#include "content/StoreScene.h"

#include <string>

#include "content/GamePictures.h"
#include "content/PeopleModels.h"
#include "content/PlayerRig.h"
#include "content/StoreWorld.h"
#include "hud/UIManager.h"
#include "ordering/DeliveryManager.h"
#include "ordering/Laptop.h"
#include "persistence/JsonManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRect.h"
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

namespace {
// ---- widget helpers ---------------------------------------------------------------------------

// Where a widget sits on the 1920 x 1080 reference canvas: an anchor in its parent (0..1 each
// way), the offset of its centre from there and its size, in canvas units.
struct Spot {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 at{0.f, 0.f};
  Vec2 size{100.f, 100.f};
};
constexpr Spot kFill{{-1.f, -1.f}};  // stretched over the whole parent

void Lay(SceneObject& o, const Spot& spot) {
  UiRect& rect = o.Add<UiRect>();
  if (spot.anchor.x < 0.f) rect.Stretch();
  else rect.Anchor(spot.anchor, spot.anchor).At(spot.at, spot.size);
}

SceneObject& Group(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, bool shown = true) {
  SceneObject& o = s.Create(name, parent);
  Lay(o, spot);
  o.SetActive(shown);
  return o;
}

TextLabel& Label(Scene& s, SceneObject* parent, const std::string& name, const std::string& text, const Spot& spot,
                 float size = 36.f) {
  SceneObject& o = s.Create(name, parent);
  Lay(o, spot);
  TextLabel& label = o.Add<TextLabel>();
  label.text = text;
  label.fontSize = size;
  return label;
}

template <class F>
Button& MakeButton(Scene& s, SceneObject* parent, const std::string& name, const std::string& caption, const Spot& spot,
                   F&& onClick, bool shown = true) {
  SceneObject& o = s.Create(name, parent);
  Lay(o, spot);
  o.Add<Image>().color = Color::Hex(0x2f6fdf);
  Button& button = o.Add<Button>();
  button.onClick.AddListener(std::forward<F>(onClick));
  Label(s, &o, "Caption", caption, kFill, 32.f);
  o.SetActive(shown);
  return button;
}

Placement* MessageBox(Scene& s, SceneObject* parent, const std::string& name, const std::string& text) {
  SceneObject& box = s.Create(name, parent);
  Lay(box, {{0.5f, 0.72f}, {0.f, 0.f}, {760.f, 120.f}});
  box.Add<Image>().color = Color::Hex(0x202020, 0.85f);
  Label(s, &box, "Text", text, kFill, 40.f);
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
  canvas.Add<Canvas>();
  Lay(canvas, kFill);
  UIManager& hud = canvas.Add<UIManager>();
  UIManager* ui = &hud;

  hud.ControllerCanvas = &Group(s, &canvas, "ControllerCanvas", kFill);
  hud.TimeBox = &Group(s, &canvas, "TimeBox", {{0.5f, 1.f}, {0.f, -50.f}, {240.f, 70.f}});
  Label(s, hud.TimeBox, "Time", "06:00", kFill, 44.f);
  hud.SeasonBox = &Group(s, &canvas, "SeasonBox", {{0.5f, 1.f}, {260.f, -50.f}, {220.f, 60.f}});
  SceneObject& dot = Group(s, &canvas, "Dot", {{0.5f, 0.5f}, {0.f, 0.f}, {14.f, 14.f}});
  hud.Dot = &dot.Add<Image>();
  hud.Default = Color::White();
  hud.Green = Color::Hex(0x35d04a);
  hud.Dot->color = hud.Default;

  // task buttons, in taskType order, all hidden until something offers them; three columns
  // from the bottom right, within reach of the right thumb
  hud.AllUIBtns = &Group(s, &canvas, "AllUIBtns", kFill);
  struct Entry {
    taskType type;
    const char* caption;
    void (UIManager::*handler)();
    const char* key;  // clicks it from the keyboard; clear of the W/A/S/D walking keys
  };
  const Entry entries[] = {
      {taskType::CarryBox, "Pick Up", &UIManager::PickItem, "E"},
      {taskType::OpenBox, "Open", &UIManager::OpenBox, "O"},
      {taskType::CloseBox, "Close", &UIManager::CloseBox, "C"},
      {taskType::ThrowBox, "Throw", &UIManager::ThrowBox, "G"},
      {taskType::PlaceFurniture, "Place", &UIManager::PlaceFurniture, "F"},
      {taskType::PlaceProduct, "Place", &UIManager::PlaceProduct, "1"},
      {taskType::TakeProduct, "Take", &UIManager::TakeProduct, "2"},
      {taskType::RotateFurniture, "Rotate", &UIManager::RotateFurniture, "R"},
      {taskType::UseLaptop, "Use Laptop", &UIManager::UseLaptop, "L"},
      {taskType::UseCounter, "Use Counter", &UIManager::UseCashCounter, "U"},
      {taskType::LeaveCounter, "Leave Counter", &UIManager::LeaveCashCounter, "X"},
      {taskType::OpenShop, "Open Shop", &UIManager::OpenShop, "P"},
      {taskType::CloseShop, "Close Shop", &UIManager::CloseShop, "K"},
      {taskType::ChangePrice, "Change Price", &UIManager::ChangePrice, "V"},
      {taskType::MoveFurniture, "Move", &UIManager::MoveFurniture, "M"},
  };
  for (const Entry& e : entries) {
    const int i = int(e.type);
    const Spot spot{{1.f, 0.f}, {-150.f - 250.f * float(i % 3), 90.f + 100.f * float(i / 3)}, {230.f, 84.f}};
    const auto handler = e.handler;
    Button& button = MakeButton(s, hud.AllUIBtns, std::string("Btn_") + e.caption,
                                std::string(e.caption) + "  [" + e.key + "]", spot, [ui, handler] { (ui->*handler)(); }, false);
    button.keyHint = e.key;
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
  hud.EndDay = &MakeButton(s, &canvas, "EndDay", "End Day", {{0.5f, 0.f}, {0.f, 150.f}, {320.f, 96.f}},
                           [manager] { manager->ShowDayEndPanel(); }, false)
                    .Object();
  SceneObject& stats = Group(s, &canvas, "DailyStatsPanel", {{0.5f, 0.5f}, {0.f, 0.f}, {720.f, 520.f}}, false);
  stats.Add<Image>().color = Color::Hex(0x1b2635, 0.95f);
  Label(s, &stats, "Title", "Today", {{0.5f, 1.f}, {0.f, -60.f}, {600.f, 80.f}}, 52.f);
  Label(s, &stats, "IncomeCaption", "Income", {{0.5f, 0.5f}, {-150.f, 60.f}, {260.f, 70.f}});
  store.DailyIncome = &Label(s, &stats, "DailyIncome", "0 $", {{0.5f, 0.5f}, {150.f, 60.f}, {260.f, 70.f}});
  Label(s, &stats, "ExpenseCaption", "Expense", {{0.5f, 0.5f}, {-150.f, -30.f}, {260.f, 70.f}});
  store.DailyExpense = &Label(s, &stats, "DailyExpense", "0 $", {{0.5f, 0.5f}, {150.f, -30.f}, {260.f, 70.f}});
  MakeButton(s, &stats, "OK", "OK", {{0.5f, 0.f}, {0.f, 80.f}, {240.f, 90.f}}, [manager] { manager->EndDaypanelOkay(); });
  store.DailyStatsPanel = &stats;

  store.StoreLvlText = &Label(s, &canvas, "StoreLvlText", "1", {{0.f, 1.f}, {110.f, -50.f}, {140.f, 70.f}}, 44.f);

  // the price panel: step buttons of a coin and of a cent, the slider from cost (0) through
  // the market price (1) to as far above it (2)
  SceneObject& panel = Group(s, &canvas, "SetPricePanel", {{0.5f, 0.5f}, {0.f, 0.f}, {820.f, 640.f}}, false);
  panel.Add<Image>().color = Color::Hex(0x1b2635, 0.95f);
  store.SetPricePanel = &panel;
  store.ProductImg = &Group(s, &panel, "ProductImg", {{0.5f, 1.f}, {0.f, -110.f}, {160.f, 160.f}}).Add<Image>();
  store.AvgCostTxt = &Label(s, &panel, "AvgCostTxt", "", {{0.5f, 0.5f}, {-200.f, 100.f}, {360.f, 60.f}});
  store.MarketPriceTxt = &Label(s, &panel, "MarketPriceTxt", "", {{0.5f, 0.5f}, {200.f, 100.f}, {360.f, 60.f}});
  store.PriceTxt = &Label(s, &panel, "PriceTxt", "", {{0.5f, 0.5f}, {0.f, 30.f}, {400.f, 80.f}}, 56.f);
  store.ProfitTxt = &Label(s, &panel, "ProfitTxt", "", {{0.5f, 0.5f}, {0.f, -35.f}, {400.f, 60.f}});
  SceneObject& sliderObject = Group(s, &panel, "ValueSlider", {{0.5f, 0.5f}, {0.f, -110.f}, {620.f, 44.f}});
  Slider& slider = sliderObject.Add<Slider>();
  slider.minValue = 0.f;
  slider.maxValue = 2.f;
  slider.onValueChanged.AddListener([manager](float v) { manager->SetValue(v); });
  store.ValueSlider = &slider;
  const std::pair<const char*, float> steps[] = {{"-1", -1.f}, {"-0.01", -0.01f}, {"+0.01", 0.01f}, {"+1", 1.f}};
  for (int i = 0; i < 4; ++i) {
    const float step = steps[i].second;
    MakeButton(s, &panel, std::string("Step") + steps[i].first, steps[i].first,
               {{0.5f, 0.5f}, {-270.f + 180.f * float(i), -190.f}, {160.f, 70.f}}, [manager, step] { manager->IncValue(step); });
  }
  MakeButton(s, &panel, "Okay", "OK", {{0.5f, 0.f}, {0.f, 60.f}, {240.f, 84.f}}, [manager] { manager->Okay(); });

  // the coin display
  SceneObject& coins = Group(s, &canvas, "Coins", {{1.f, 1.f}, {-160.f, -50.f}, {280.f, 70.f}});
  CurrencyUi& display = coins.Add<CurrencyUi>();
  display._coinsText = &Label(s, &coins, "CoinsText", "0", kFill, 44.f);
  display.Anim = &Group(s, &coins, "CoinGain", {{0.5f, 0.f}, {0.f, -30.f}, {80.f, 80.f}}, false);
  return hud;
}

void AddPools(Scene& s) {
  Quill_ObjectPooler& pooler = s.Create("ObjectPooler").Add<Quill_ObjectPooler>();
  pooler.Objects.resize(2);
  Quill_ObjectPooler::obj& people = pooler.Objects[size_t(objTypes::Customer)];
  people.objType = objTypes::Customer;
  for (int look = 0; look < PeopleModels::kLooks; ++look) {
    people.Prefabs.push_back(Templates::Find("person/" + std::to_string(look)));
    people.EachPrefabLimit.push_back(6);  // 24 in all: more than the street's limit of people out at once
  }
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
  AddHud(s, store);

  SceneObject& player = PlayerRig::Build(s, {0.f, 0.f, -4.5f}, 0.f);  // inside the door, facing the shelves

  SceneObject& laptopObject = s.Create("Laptop");
  laptopObject.SetTag("Laptop");
  Laptop& laptop = laptopObject.Add<Laptop>();

  EnvironmentManager& clock = s.Create("Clock").Add<EnvironmentManager>();
  DeliveryManager& deliveries = s.Create("DeliveryManager").Add<DeliveryManager>();

  // the pictures first: the sign board shows one as soon as it is built
  GamePictures::Make(s.GetEngine().GetSystem<Renderer>());
  BuildStoreWorld(s, {.store = store, .clock = clock, .laptop = laptop, .deliveries = deliveries, .player = player});
}

#include "content/StoreHud.h"

#include <string>
#include <utility>

#include "content/UiKit.h"
#include "hud/CoinBurst.h"
#include "hud/NarrowScreenLayout.h"
#include "hud/TouchControlsSwitch.h"
#include "hud/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CursorRelease.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"
#include "store/CurrencyUi.h"
#include "store/StoreManager.h"

namespace {
using namespace UiKit;

// A message box: a dark rounded bar with a bold line, shown by its animation only.
Placement* MessageBox(Scene& s, SceneObject* parent, const std::string& name, const std::string& text, const Color& ink) {
  SceneObject& box = Panel(s, parent, name, {{0.5f, 1.f}, {0.f, -195.f}, {780.f, 100.f}}, Color::Hex(0x141b24, 0.9f), false);
  Label(s, &box, "Text", text, kFill, {.size = 40.f, .color = ink, .bold = true});
  return &box.Place();
}

// ---- the parts
// --------------------------------------------------------------------------------

constexpr float kBarY = -64.f,
                kBarH = 88.f;  // the top bar's boxes, from the top edge

void TopBar(Scene& s, SceneObject& canvas, UIManager& hud, StoreManager& store) {
  // the store's level: a gold star with the number in it
  SceneObject& level = Panel(s, &canvas, "LevelBox", {{0.f, 1.f}, {160.f, kBarY}, {260.f, kBarH}}, Ink::Panel);
  SceneObject& star = Widget(s, &level, "Star", {{0.f, 0.5f}, {52.f, 2.f}, {78.f, 78.f}});
  Picture(star, "ui/star", Ink::Gold);
  store.StoreLvlText = &Label(s, &star, "StoreLvlText", "1", {{0.5f, 0.5f}, {0.f, -3.f}, {60.f, 40.f}},
                              {.size = 30.f, .color = Ink::Dark, .bold = true});
  store.StoreLvlText->shrinkToFit = true;  // a level of many digits stays inside the star
  Label(s, &level, "Caption", "LEVEL", {{0.f, 0.5f}, {170.f, 0.f}, {150.f, 60.f}},
        {.size = 32.f, .color = Ink::Soft, .bold = true});

  // the clock and the season, side by side in the middle
  // (the clock writes their texts: ClockSetup binds them)
  hud.TimeBox = &Panel(s, &canvas, "TimeBox", {{0.5f, 1.f}, {-135.f, kBarY}, {210.f, kBarH}}, Ink::Panel);
  Label(s, hud.TimeBox, "Time", "08:00", {{0.5f, 0.5f}, {0.f, 12.f}, {200.f, 52.f}}, {.size = 44.f, .bold = true});
  Label(s, hud.TimeBox, "DayName", "Sunday", {{0.5f, 0.5f}, {0.f, -26.f}, {200.f, 26.f}}, {.size = 22.f, .color = Ink::Soft});
  hud.SeasonBox = &Panel(s, &canvas, "SeasonBox", {{0.5f, 1.f}, {150.f, kBarY}, {300.f, kBarH}}, Ink::Panel);
  Picture(Widget(s, hud.SeasonBox, "Sky", {{0.f, 0.5f}, {42.f, 0.f}, {60.f, 60.f}}), "sky/2/0", Color::White());
  Label(s, hud.SeasonBox, "Season", "Winter", {{0.f, 0.5f}, {183.f, 24.f}, {214.f, 28.f}}, {.size = 24.f, .bold = true});
  Label(s, hud.SeasonBox, "SkyText", "Clear", {{0.f, 0.5f}, {183.f, 0.f}, {214.f, 22.f}}, {.size = 19.f, .color = Ink::Soft});
  Label(s, hud.SeasonBox, "Temperature", "Temperature: 5.0 \u00b0C", {{0.f, 0.5f}, {183.f, -24.f}, {214.f, 22.f}},
        {.size = 19.f, .color = Ink::Soft});

  // the coins, with the little coin that rises when some come in
  SceneObject& coins = Panel(s, &canvas, "Coins", {{1.f, 1.f}, {-175.f, kBarY}, {310.f, kBarH}}, Ink::Panel);
  Picture(Widget(s, &coins, "Coin", {{0.f, 0.5f}, {48.f, 0.f}, {62.f, 62.f}}), "ui/coin", Color::White());
  CurrencyUi& display = coins.Add<CurrencyUi>();
  display._coinsText = &Label(s, &coins, "CoinsText", "0", {{0.f, 0.5f}, {190.f, 0.f}, {200.f, 70.f}},
                              {.size = 44.f, .color = Ink::Gold, .bold = true, .align = TextAlign::Right});
  display._coinsText->shrinkToFit = true;
  SceneObject& gain = Widget(s, &coins, "CoinGain", {{0.f, 0.f}, {48.f, -40.f}, {52.f, 52.f}}, false);
  Picture(gain, "ui/coin", Color::White());
  Label(s, &gain, "Plus", "+", {{1.f, 0.5f}, {14.f, 0.f}, {30.f, 40.f}}, {.size = 36.f, .color = Ink::Money, .bold = true});
  gain.Add<CoinBurst>();
  display.Anim = &gain;
}

// The layer of the on-screen movement controls, shown on touch screens.
void TouchControls(Scene& s, SceneObject& canvas, UIManager& hud) {
  hud.ControllerCanvas = &Widget(s, &canvas, "ControllerCanvas", kFill);
  hud.ControllerCanvas->Add<TouchControlsSwitch>();
}

void AimDot(Scene& s, SceneObject& canvas, UIManager& hud) {
  SceneObject& aim = Widget(s, &canvas, "Aim", {{0.5f, 0.5f}, {0.f, 0.f}, {22.f, 22.f}});
  Picture(aim, "ui/dot", Color::Hex(0x000000, 0.45f));  // a dark rim: the dot reads on light walls
  hud.Dot = &Picture(Widget(s, &aim, "Dot", {{0.5f, 0.5f}, {0.f, 0.f}, {13.f, 13.f}}), "ui/dot", Color::White());
  hud.Default = Color::White();
  hud.Green = Color::Hex(0x35e05a);
  hud.Dot->color = hud.Default;
}

// The task buttons in taskType order, all hidden until something offers them. The shown ones close
// up into a column from above the touch jump button, a second column to its left after four.
void TaskButtons(Scene& s, SceneObject& canvas, UIManager& hud) {
  UIManager* ui = &hud;
  hud.AllUIBtns = &Widget(s, &canvas, "AllUIBtns", kFill);
  StackLayout& stack = hud.AllUIBtns->Add<StackLayout>();
  stack.first = {-195.f, 365.f};
  stack.step = {0.f, 104.f};
  stack.perLine = 4;
  stack.lineStep = {-350.f, 0.f};
  struct Entry {
    taskType type;
    const char* name;
    const char* caption;
    void (UIManager::*handler)();
    const char* key;  // clear of the W/A/S/D walking keys
    Color color;
  };
  const Entry entries[] = {
      {taskType::CarryBox, "CarryBox", "Pick Up", &UIManager::PickItem, "E", Ink::Blue},
      {taskType::OpenBox, "OpenBox", "Open", &UIManager::OpenBox, "O", Ink::Blue},
      {taskType::CloseBox, "CloseBox", "Close", &UIManager::CloseBox, "C", Ink::Blue},
      {taskType::ThrowBox, "ThrowBox", "Throw", &UIManager::ThrowBox, "G", Color::Hex(0xe58a1f)},
      {taskType::PlaceFurniture, "PlaceFurniture", "Place", &UIManager::PlaceFurniture, "F", Ink::Green},
      {taskType::PlaceProduct, "PlaceProduct", "Place", &UIManager::PlaceProduct, "1", Ink::Green},
      {taskType::TakeProduct, "TakeProduct", "Take", &UIManager::TakeProduct, "2", Ink::Blue},
      {taskType::RotateFurniture, "RotateFurniture", "Rotate", &UIManager::RotateFurniture, "R", Ink::Blue},
      {taskType::UseLaptop, "UseLaptop", "Use Laptop", &UIManager::UseLaptop, "L", Ink::Blue},
      {taskType::UseCounter, "UseCounter", "Use Counter", &UIManager::UseCashCounter, "U", Ink::Blue},
      {taskType::LeaveCounter, "LeaveCounter", "Leave", &UIManager::LeaveCashCounter, "X", Ink::Red},
      {taskType::OpenShop, "OpenShop", "Open Shop", &UIManager::OpenShop, "P", Ink::Green},
      {taskType::CloseShop, "CloseShop", "Close Shop", &UIManager::CloseShop, "K", Ink::Red},
      {taskType::ChangePrice, "ChangePrice", "Set Price", &UIManager::ChangePrice, "V", Color::Hex(0x8a5cf0)},
      {taskType::MoveFurniture, "MoveFurniture", "Move", &UIManager::MoveFurniture, "M", Ink::Blue},
  };
  for (const Entry& e : entries) {
    const auto handler = e.handler;
    Button& button = MakeButton(
        s, hud.AllUIBtns, std::string("Btn_") + e.name, {{1.f, 0.f}, {0.f, 0.f}, {330.f, 90.f}},
        {.caption = e.caption, .color = e.color, .onClick = [ui, handler] { (ui->*handler)(); }, .key = e.key, .shown = false});
    hud.AllBtns.push_back({e.type, &button.Object()});
  }
  hud.AllBtns.push_back({taskType::All, nullptr});  // no button stands for every task
}

void MessageBoxes(Scene& s, SceneObject& canvas, UIManager& hud) {
  hud.DeliveryMessageBox = MessageBox(s, &canvas, "DeliveryMessageBox", "DELIVERY ARRIVED", Ink::Money);
  hud.ExpenseExceededMessageBox = MessageBox(s, &canvas, "ExpenseExceededMessageBox", "EXPENSES EXCEEDED", Ink::Loss);
  hud.LowBalanceMessageBox = MessageBox(s, &canvas, "LowBalanceMessageBox", "LOW BALANCE", Ink::Loss);
  hud.invalidPortionBox = MessageBox(s, &canvas, "invalidPortionBox", "THIS PRODUCT DOESN'T GO HERE", Ink::Loss);
  hud.GenericMessageBox = MessageBox(s, &canvas, "GenericMessageBox", "", Ink::Gold);
  hud.MessageTxt = hud.GenericMessageBox->Object().GetInChildren<TextLabel>(true);
  // under the clock, for as long as the data folder cannot be written
  hud.SaveWarning = &Panel(s, &canvas, "SaveWarning", {{0.5f, 1.f}, {0.f, -136.f}, {560.f, 44.f}}, Ink::Panel, false, 14.f);
  Label(s, hud.SaveWarning, "Text", "PROGRESS CANNOT BE SAVED", kFill, {.size = 26.f, .color = Ink::Loss, .bold = true});
}

// On a phone held upright the bar cannot hold its four boxes in one row: the clock and the
// season go to a second row, the message boxes below it; the task buttons stack higher.
void NarrowScreens(SceneObject& canvas, UIManager& hud) {
  NarrowScreenLayout& bar = canvas.Add<NarrowScreenLayout>();
  bar.canvas = canvas.Get<Canvas>();
  bar.narrowerThan = 1300.f;  // the four boxes side by side with room between them
  bar.drop = kBarH + 12.f;
  for (SceneObject* o : {hud.TimeBox, hud.SeasonBox, hud.SaveWarning})
    if (o) bar.Lower(o->Get<UiRect>());
  for (Placement* box : {hud.DeliveryMessageBox, hud.ExpenseExceededMessageBox, hud.LowBalanceMessageBox, hud.invalidPortionBox,
                         hud.GenericMessageBox})
    if (box) bar.Lower(box->Object().Get<UiRect>());
  if (hud.AllUIBtns) bar.buttons = hud.AllUIBtns->Get<StackLayout>();
  bar.narrowPerLine = 8;
}

// The end-of-day control, shown once the day is over.
void EndDayButton(Scene& s, SceneObject& canvas, UIManager& hud, StoreManager& store) {
  StoreManager* manager = &store;
  hud.EndDay =
      &MakeButton(
           s, &canvas, "EndDay", {{0.5f, 0.f}, {0.f, 150.f}, {360.f, 100.f}},
           {.caption = "End Day", .color = Ink::Green, .onClick = [manager] { manager->ShowDayEndPanel(); }, .shown = false})
           .Object();
}

// The day's summary: income and expense, and OK to start the next day.
void DaySummary(Scene& s, SceneObject& canvas, StoreManager& store) {
  StoreManager* manager = &store;
  const ModalParts modal = Modal(s, canvas, "DailyStatsPanel", {720.f, 480.f}, "DAY SUMMARY");
  store.DailyStatsPanel = &modal.whole;
  SceneObject* card = &modal.card;
  const auto row = [&](const char* caption, float y, const Color& ink) -> TextLabel& {
    Panel(s, card, std::string(caption) + "Row", {{0.5f, 1.f}, {0.f, y}, {600.f, 96.f}}, Color::Hex(0x0f1722, 0.6f));
    Label(s, card, std::string(caption) + "Caption", caption, {{0.5f, 1.f}, {-140.f, y}, {280.f, 80.f}},
          {.size = 38.f, .color = Ink::Soft, .bold = true, .align = TextAlign::Left});
    return Label(s, card, std::string("Daily") + caption, "0 $", {{0.5f, 1.f}, {140.f, y}, {280.f, 80.f}},
                 {.size = 44.f, .color = ink, .bold = true, .align = TextAlign::Right});
  };
  store.DailyIncome = &row("Income", -160.f, Ink::Money);
  store.DailyExpense = &row("Expense", -270.f, Ink::Loss);
  MakeButton(s, card, "OK", {{0.5f, 0.f}, {0.f, 80.f}, {260.f, 90.f}},
             {.caption = "OK", .color = Ink::Green, .onClick = [manager] { manager->EndDaypanelOkay(); }, .key = "Enter"});
}

// The price panel: the product, its cost and market price, the price being set with its margin, the
// slider from cost (0) through the market price (1) to as far above it (2), step buttons of a coin
// and of a cent, and OK.
void PricePanel(Scene& s, SceneObject& canvas, StoreManager& store) {
  StoreManager* manager = &store;
  const ModalParts modal = Modal(s, canvas, "SetPricePanel", {860.f, 730.f}, "SET PRICE");
  store.SetPricePanel = &modal.whole;
  SceneObject* card = &modal.card;
  SceneObject& frame = Panel(s, card, "ProductFrame", {{0.5f, 1.f}, {-250.f, -195.f}, {180.f, 180.f}}, Color::Hex(0xf4f7fb));
  store.ProductImg = &Widget(s, &frame, "ProductImg", {{0.5f, 0.5f}, {0.f, 0.f}, {160.f, 160.f}}).Add<Image>();
  store.ProductNameTxt = &Label(s, card, "ProductNameTxt", "", {{0.5f, 1.f}, {110.f, -112.f}, {420.f, 40.f}},
                                {.size = 34.f, .bold = true, .align = TextAlign::Left});
  store.ProductNameTxt->shrinkToFit = true;  // "Super Doper Cookies" stays inside its line
  Label(s, card, "CostCaption", "COST", {{0.5f, 1.f}, {110.f, -150.f}, {420.f, 36.f}},
        {.size = 28.f, .color = Ink::Soft, .bold = true, .align = TextAlign::Left});
  store.AvgCostTxt = &Label(s, card, "AvgCostTxt", "", {{0.5f, 1.f}, {110.f, -196.f}, {420.f, 56.f}},
                            {.size = 44.f, .bold = true, .align = TextAlign::Left});
  store.MarketPriceTxt = &Label(s, card, "MarketPriceTxt", "", {{0.5f, 1.f}, {110.f, -248.f}, {420.f, 46.f}},
                                {.size = 32.f, .color = Ink::Soft, .align = TextAlign::Left});

  Label(s, card, "PriceCaption", "YOUR PRICE", {{0.5f, 1.f}, {0.f, -296.f}, {500.f, 34.f}},
        {.size = 28.f, .color = Ink::Soft, .bold = true});
  store.PriceTxt = &Label(s, card, "PriceTxt", "", {{0.5f, 1.f}, {0.f, -350.f}, {500.f, 70.f}},
                          {.size = 64.f, .color = Ink::Gold, .bold = true});
  Label(s, card, "ProfitCaption", "Profit", {{0.5f, 1.f}, {-110.f, -414.f}, {200.f, 46.f}},
        {.size = 32.f, .color = Ink::Soft, .align = TextAlign::Right});
  store.ProfitTxt = &Label(s, card, "ProfitTxt", "", {{0.5f, 1.f}, {110.f, -414.f}, {220.f, 46.f}},
                           {.size = 32.f, .color = Ink::Money, .bold = true, .align = TextAlign::Left});

  SceneObject& sliderObject = Widget(s, card, "ValueSlider", {{0.5f, 1.f}, {0.f, -476.f}, {660.f, 44.f}});
  Slider& slider = sliderObject.Add<Slider>();
  slider.minValue = 0.f;
  slider.maxValue = 2.f;
  slider.onValueChanged.AddListener([manager](float v) { manager->SetValue(v); });
  SceneObject& track = Widget(s, &sliderObject, "Track", {{0.5f, 0.5f}, {0.f, 0.f}, {660.f, 18.f}});
  Rounded(track, Color::Hex(0x0b1119, 0.9f), 9.f);
  SceneObject& fill = Widget(s, &track, "Fill", kFill);
  Rounded(fill, Ink::Blue, 9.f);
  slider.fillRect = fill.Get<UiRect>();
  SceneObject& handle = Widget(s, &sliderObject, "Handle", {{0.f, 0.5f}, {0.f, 0.f}, {44.f, 44.f}});
  Picture(handle, "ui/dot", Color::White());
  slider.handleRect = handle.Get<UiRect>();
  store.ValueSlider = &slider;

  const std::pair<const char*, float> steps[] = {{"-1", -1.f}, {"-0.01", -0.01f}, {"+0.01", 0.01f}, {"+1", 1.f}};
  for (int i = 0; i < 4; ++i) {
    const float step = steps[i].second;
    MakeButton(
        s, card, std::string("Step") + steps[i].first, {{0.5f, 1.f}, {-270.f + 180.f * float(i), -553.f}, {160.f, 74.f}},
        {.caption = steps[i].first, .color = Color::Hex(0x3a4a5e), .onClick = [manager, step] { manager->IncValue(step); }});
  }
  MakeButton(s, card, "Okay", {{0.5f, 0.f}, {0.f, 62.f}, {260.f, 84.f}},
             {.caption = "OK", .color = Ink::Green, .onClick = [manager] { manager->Okay(); }, .key = "Enter"});
}
}  // namespace

UIManager& BuildStoreHud(Scene& s, StoreManager& store) {
  SceneObject& canvas = s.Create("HUD");
  canvas.Add<Canvas>();
  canvas.Add<UiRect>().Stretch();
  UIManager& hud = canvas.Add<UIManager>();

  TouchControls(s, canvas, hud);
  AimDot(s, canvas, hud);
  TopBar(s, canvas, hud, store);
  TaskButtons(s, canvas, hud);
  MessageBoxes(s, canvas, hud);
  NarrowScreens(canvas, hud);
  EndDayButton(s, canvas, hud, store);
  DaySummary(s, canvas, store);
  PricePanel(s, canvas, store);
  return hud;
}

#include "content/CounterScreens.h"

#include <string>

#include "content/UiKit.h"
#include "customers/CashCounter.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CursorRelease.h"

using namespace UiKit;

namespace {
// The card keypad at the right, clear of the card machine in the middle of the view: the amount,
// the bill to key in, the digits, the point, erasing and OK.
void Keypad(Scene& s, SceneObject& canvas, CashCounter& counter) {
  CashCounter* c = &counter;
  SceneObject& pad = Panel(s, &canvas, "CardKeypad", {{1.f, 0.5f}, {-330.f, -20.f}, {540.f, 820.f}}, Ink::Sheet, false);
  pad.Add<CursorRelease>();
  Label(s, &pad, "Title", "CARD PAYMENT", {{0.5f, 1.f}, {0.f, -48.f}, {480.f, 56.f}}, {.size = 38.f, .color = Ink::Gold, .bold = true});
  counter.CardBillText = &Label(s, &pad, "Bill", "", {{0.5f, 1.f}, {0.f, -108.f}, {480.f, 48.f}}, {.size = 34.f, .color = Ink::Soft});
  SceneObject& screen = Panel(s, &pad, "Amount", {{0.5f, 1.f}, {0.f, -190.f}, {470.f, 100.f}}, Color::Hex(0x9fd8a8));
  counter.AmountMirrors.push_back(
      &Label(s, &screen, "Text", "0", {{0.5f, 0.5f}, {-20.f, 0.f}, {400.f, 90.f}}, {.size = 64.f, .color = Ink::Dark, .bold = true,
                                                                                   .align = TextAlign::Right}));
  const char* keys[12] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", ".", "0", ","};
  for (int i = 0; i < 12; ++i) {
    const std::string key = keys[i];
    const Vec2 at{-155.f + 155.f * float(i % 3), -310.f - 100.f * float(i / 3)};
    MakeButton(s, &pad, "Key" + key, {{0.5f, 1.f}, at, {140.f, 88.f}},
               {.caption = key, .color = Color::Hex(0x3a4a5e), .onClick = [c, key] { c->WriteMe(key); }, .captionSize = 46.f});
  }
  MakeButton(s, &pad, "Erase", {{0.5f, 0.f}, {-155.f, 62.f}, {140.f, 84.f}},
             {.caption = "<", .color = Color::Hex(0xe58a1f), .onClick = [c] { c->Erase(); }, .captionSize = 46.f});
  MakeButton(s, &pad, "EraseAll", {{0.5f, 0.f}, {0.f, 62.f}, {140.f, 84.f}},
             {.caption = "C", .color = Ink::Red, .onClick = [c] { c->EraseAll(); }, .captionSize = 46.f});
  MakeButton(s, &pad, "Ok", {{0.5f, 0.f}, {155.f, 62.f}, {140.f, 84.f}},
             {.caption = "OK", .color = Ink::Green, .onClick = [c] { c->Ok(); }, .captionSize = 40.f});
  counter.KeypadPanel = &pad;
}

std::string PieceText(int cents) { return NumberText::GeneralText(Cents::Coins(cents)); }

// The cash drawer along the bottom: what was handed over, the bill and the change due; a row of
// the drawer's notes and coins to tap onto the tray; the tray, whose piles are tapped to put a
// piece back; OK.
void Drawer(Scene& s, SceneObject& canvas, CashCounter& counter) {
  CashCounter* c = &counter;
  SceneObject& drawer = Panel(s, &canvas, "CashDrawerPanel", {{0.5f, 0.f}, {0.f, 250.f}, {1640.f, 460.f}}, Ink::Sheet, false);
  drawer.Add<CursorRelease>();
  const auto figure = [&](const char* name, const char* caption, float x, const Color& ink) -> TextLabel& {
    Label(s, &drawer, std::string(name) + "Caption", caption, {{0.5f, 1.f}, {x, -40.f}, {360.f, 40.f}},
          {.size = 28.f, .color = Ink::Soft, .bold = true});
    return Label(s, &drawer, name, "", {{0.5f, 1.f}, {x, -88.f}, {360.f, 56.f}}, {.size = 48.f, .color = ink, .bold = true});
  };
  counter.CashGivenText = &figure("Given", "HANDED OVER", -600.f, Ink::Light);
  counter.CashBillText = &figure("BillTotal", "BILL", -200.f, Ink::Light);
  counter.ChangeDueText = &figure("ChangeDue", "CHANGE DUE", 200.f, Ink::Gold);
  counter.TrayTotalText = &figure("OnTray", "ON THE TRAY", 600.f, Ink::Money);

  const int pieces = int(counter.Tray.Pieces.size());
  const float step = 1520.f / float(std::max(1, pieces));
  SceneObject& tray = Panel(s, &drawer, "Tray", {{0.5f, 0.f}, {-80.f, 80.f}, {1440.f, 120.f}}, Ink::Well);
  for (int i = 0; i < pieces; ++i) {
    const int cents = counter.Tray.Pieces[size_t(i)];
    const bool note = cents >= 500;
    const float x = -760.f + step * (float(i) + 0.5f);
    MakeButton(s, &drawer, "Piece" + std::to_string(i), {{0.5f, 1.f}, {x, -185.f}, {step - 14.f, note ? 86.f : 100.f}},
               {.caption = PieceText(cents), .color = note ? Color::Hex(0x4f9a5a) : Color::Hex(0xc99a2e),
                .onClick = [c, i] { c->GiveChange(i); }, .captionSize = 34.f, .corner = note ? 10.f : 45.f});
    // the pile of this piece on the tray, under it
    Button& pile = MakeButton(s, &tray, "Pile" + std::to_string(i), {{0.f, 0.5f}, {x + 720.f + 80.f, 0.f}, {step - 20.f, 96.f}},
                              {.caption = PieceText(cents), .color = note ? Color::Hex(0x3c7a46) : Color::Hex(0xa27b22),
                               .onClick = [c, i] { c->TakeBackChange(i); }, .shown = false, .captionSize = 28.f,
                               .corner = note ? 10.f : 40.f});
    DrawerCompartment compartment;
    compartment.TrayPile = &pile.Object();
    compartment.TrayCount = &Label(s, &pile.Object(), "Count", "", {{0.5f, 0.f}, {0.f, 18.f}, {step - 24.f, 30.f}},
                                   {.size = 24.f, .color = Ink::Gold, .bold = true});
    counter.Compartments.push_back(compartment);
  }
  MakeButton(s, &drawer, "Ok", {{1.f, 0.f}, {-90.f, 80.f}, {130.f, 110.f}},
             {.caption = "OK", .color = Ink::Green, .onClick = [c] { c->Ok(); }, .captionSize = 42.f});
  counter.CashDrawerPanel = &drawer;
}
}  // namespace

void BuildCounterScreens(Scene& s, SceneObject& canvas, CashCounter& counter) {
  Keypad(s, canvas, counter);
  Drawer(s, canvas, counter);
}

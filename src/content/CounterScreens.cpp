/*
 * Builds the two touch panels a cashier uses, the card keypad and the cash drawer, and ties them
 * to one CashCounter in both directions. Button taps call the counter's methods, and the counter
 * gets pointers to the panels and labels it has to update. The drawer's buttons are made from the
 * counter's Tray.Pieces, so that list must be filled before BuildCounterScreens runs.
 */
#include "content/CounterScreens.h"

#include <string>

#include "content/UiKit.h"
#include "customers/CashCounter.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CursorRelease.h"
#include "platform/ui/UiLayout.h"

using namespace UiKit;

namespace {
// The card keypad at the right, clear of the card machine in the middle of the view: the amount,
// the bill to key in, the digits, the point, erasing and OK.
void Keypad(Scene& s, SceneObject& canvas, CashCounter& counter) {
  // The button callbacks keep this pointer for as long as the panel exists, so the counter must
  // outlive its screens.
  CashCounter* c = &counter;
  SceneObject& pad = Panel(s, &canvas, "CardKeypad", {{1.f, 0.5f}, {-330.f, -20.f}, {540.f, 820.f}}, Ink::Sheet, false);
  pad.Add<CursorRelease>();
  Label(s, &pad, "Title", "CARD PAYMENT", {{0.5f, 1.f}, {0.f, -48.f}, {480.f, 56.f}}, {.size = 38.f, .color = Ink::Gold, .bold = true});
  counter.CardBillText = &Label(s, &pad, "Bill", "", {{0.5f, 1.f}, {0.f, -108.f}, {480.f, 48.f}}, {.size = 34.f, .color = Ink::Soft});
  SceneObject& screen = Panel(s, &pad, "Amount", {{0.5f, 1.f}, {0.f, -190.f}, {470.f, 100.f}}, Color::Hex(0x9fd8a8));
  // Adds the keypad's own display to the counter's list of amount labels; the label on the card
  // machine is a separate field, CardDeductAmountDisplay.
  counter.AmountMirrors.push_back(
      &Label(s, &screen, "Text", "0", {{0.5f, 0.5f}, {-20.f, 0.f}, {400.f, 90.f}}, {.size = 64.f, .color = Ink::Dark, .bold = true,
                                                                                   .align = TextAlign::Right}));
  const char* keys[12] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", ".", "0", ","};
  for (int i = 0; i < 12; ++i) {
    const std::string key = keys[i];
    // Fills rows of three from the top left. Key 6 has i = 5, so column 2 and row 1, which puts it
    // at x = 155, y = -410.
    const Vec2 at{-155.f + 155.f * float(i % 3), -310.f - 100.f * float(i / 3)};
    // The callback copies the key's text, because the loop's string is gone by the time anyone
    // taps. The point and the comma go through WriteMe just like the digits.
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

// Takes cents, the unit Tray.Pieces uses, so 5000 gives the caption of the 50 note.
std::string PieceText(int cents) { return NumberText::GeneralText(Cents::Coins(cents)); }

// The cash drawer along the bottom (on a phone held upright, a taller block over the lower half):
// what was handed over, the bill and the change due; the drawer's notes and coins to tap onto the
// tray; the tray, whose piles are tapped to put a piece back (the shown piles close up); OK.
void Drawer(Scene& s, SceneObject& canvas, CashCounter& counter) {
  CashCounter* c = &counter;
  // one spot on a wide screen and another on a tall one, each anchored at `anchor` of the parent
  const auto twoWays = [](SceneObject& o, Vec2 anchor, Vec2 wideAt, Vec2 wideSize, Vec2 tallAt, Vec2 tallSize) {
    OrientationLayout& layout = o.Add<OrientationLayout>();
    // Equal minimum and maximum anchors pin the object to one point, so its size stays as given
    // instead of stretching with the parent.
    layout.wide = {.anchorMin = anchor, .anchorMax = anchor, .position = wideAt, .size = wideSize};
    layout.tall = {.anchorMin = anchor, .anchorMax = anchor, .position = tallAt, .size = tallSize};
  };
  const auto flow = [](SceneObject& o, Vec2 cell, Vec2 spacing) {
    FlowLayout& layout = o.Add<FlowLayout>();
    layout.cell = cell;
    layout.spacing = spacing;
    layout.padding = {8.f, 6.f};
  };
  SceneObject& drawer = Panel(s, &canvas, "CashDrawerPanel", {{0.5f, 0.f}, {0.f, 250.f}, {1640.f, 470.f}}, Ink::Sheet, false);
  // The wide values here and below repeat the spot the object was created with; change both
  // together.
  twoWays(drawer, {0.5f, 0.f}, {0.f, 250.f}, {1640.f, 470.f}, {0.f, 560.f}, {940.f, 1060.f});
  drawer.Add<CursorRelease>();

  SceneObject& figures = Widget(s, &drawer, "Figures", {{0.5f, 1.f}, {0.f, -62.f}, {1600.f, 112.f}});
  twoWays(figures, {0.5f, 1.f}, {0.f, -62.f}, {1600.f, 112.f}, {0.f, -122.f}, {900.f, 232.f});
  flow(figures, {380.f, 100.f}, {16.f, 14.f});
  // Makes one caption with an empty value label under it and returns the value label, which the
  // counter fills in. The cell's own position is zero because the flow layout places it.
  const auto figure = [&](const char* name, const char* caption, const Color& ink) -> TextLabel& {
    SceneObject& cell = Widget(s, &figures, std::string(name) + "Figure", {{0.f, 1.f}, {0.f, 0.f}, {380.f, 100.f}});
    Label(s, &cell, std::string(name) + "Caption", caption, {{0.5f, 1.f}, {0.f, -20.f}, {370.f, 40.f}},
          {.size = 28.f, .color = Ink::Soft, .bold = true});
    return Label(s, &cell, name, "", {{0.5f, 0.f}, {0.f, 32.f}, {370.f, 56.f}}, {.size = 48.f, .color = ink, .bold = true});
  };
  counter.CashGivenText = &figure("Given", "HANDED OVER", Ink::Light);
  counter.CashBillText = &figure("BillTotal", "BILL", Ink::Light);
  counter.ChangeDueText = &figure("ChangeDue", "CHANGE DUE", Ink::Gold);
  counter.TrayTotalText = &figure("OnTray", "ON THE TRAY", Ink::Money);

  SceneObject& pieces = Widget(s, &drawer, "Pieces", {{0.5f, 1.f}, {0.f, -190.f}, {1600.f, 112.f}});
  twoWays(pieces, {0.5f, 1.f}, {0.f, -190.f}, {1600.f, 112.f}, {0.f, -370.f}, {900.f, 224.f});
  // The 11 pieces fit one wide row: 11 cells of 132, 10 gaps of 12 and 16 of padding make 1588 of
  // the 1600 available. On a tall screen six fit across 900, and the two rows need 2 x 100 + 12 +
  // 12 = 224, the exact height set above.
  flow(pieces, {132.f, 100.f}, {12.f, 12.f});
  SceneObject& tray = Panel(s, &drawer, "Tray", {{0.5f, 0.f}, {-80.f, 80.f}, {1440.f, 124.f}}, Ink::Well);
  twoWays(tray, {0.5f, 0.f}, {-80.f, 80.f}, {1440.f, 124.f}, {0.f, 320.f}, {900.f, 344.f});
  flow(tray, {120.f, 100.f}, {12.f, 12.f});
  // One index ties together the piece, its button, its pile and its compartment, so Compartments
  // must be filled in the same order as Tray.Pieces.
  for (int i = 0; i < int(counter.Tray.Pieces.size()); ++i) {
    const int cents = counter.Tray.Pieces[size_t(i)];
    // Pieces of 500 cents and up are notes, drawn green with squarer corners; 200 and below are
    // coins, drawn gold and nearly round.
    const bool note = cents >= 500;
    const Spot cell{{0.f, 1.f}, {0.f, 0.f}, {132.f, 100.f}};
    MakeButton(s, &pieces, "Piece" + std::to_string(i), cell,
               {.caption = PieceText(cents), .color = note ? Color::Hex(0x4f9a5a) : Color::Hex(0xc99a2e),
                .onClick = [c, i] { c->GiveChange(i); }, .captionSize = 34.f, .corner = note ? 10.f : 45.f});
    // the pile of this piece on the tray
    Button& pile = MakeButton(s, &tray, "Pile" + std::to_string(i), cell,
                              {.caption = PieceText(cents), .color = note ? Color::Hex(0x3c7a46) : Color::Hex(0xa27b22),
                               .onClick = [c, i] { c->TakeBackChange(i); }, .shown = false, .captionSize = 28.f,
                               .corner = note ? 10.f : 40.f});
    // The pile starts hidden. Its count label is a child of the pile's button, so the two show and
    // hide together.
    DrawerCompartment compartment;
    compartment.TrayPile = &pile.Object();
    compartment.TrayCount = &Label(s, &pile.Object(), "Count", "", {{0.5f, 0.f}, {0.f, 18.f}, {110.f, 30.f}},
                                   {.size = 24.f, .color = Ink::Gold, .bold = true});
    counter.Compartments.push_back(compartment);
  }
  // Calls the same Ok as the keypad, so the counter itself has to know which kind of payment is
  // under way.
  SceneObject& ok = MakeButton(s, &drawer, "Ok", {{1.f, 0.f}, {-90.f, 80.f}, {130.f, 110.f}},
                               {.caption = "OK", .color = Ink::Green, .onClick = [c] { c->Ok(); }, .captionSize = 42.f})
                        .Object();
  twoWays(ok, {1.f, 0.f}, {-90.f, 80.f}, {130.f, 110.f}, {-120.f, 90.f}, {200.f, 110.f});
  counter.CashDrawerPanel = &drawer;
}
}  // namespace

// Call it once per counter: AmountMirrors and Compartments are appended to, so a second call would
// leave two compartments for each piece and break the match with Tray.Pieces.
void BuildCounterScreens(Scene& s, SceneObject& canvas, CashCounter& counter) {
  Keypad(s, canvas, counter);
  Drawer(s, canvas, counter);
}

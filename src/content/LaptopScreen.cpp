/*
 * Builds the laptop's widgets from the catalogue, leaves them hidden, and hands the laptop
 * pointers to the panels, tabs, cards and labels it works with. BuildLaptopScreen goes from the
 * outside in: the screen and its top bar, the market with two grids and the cart, then management
 * with two more grids. The card and block helpers write their new labels straight into the
 * component they have just added. Control comes back through button closures that hold raw
 * pointers to the laptop, a card or a block, so those objects must keep their addresses while the
 * buttons exist.
 */
#include "content/LaptopScreen.h"

#include <string>

#include "content/UiKit.h"
#include "ordering/CartLineUI.h"
#include "ordering/ExpansionUIBlock.h"
#include "ordering/FurnitureUI.h"
#include "ordering/Laptop.h"
#include "ordering/LicenseUI.h"
#include "ordering/ProductUI.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/CursorRelease.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "store/CurrencyUi.h"
#include "store/DeliveryScriptable.h"

using namespace UiKit;

namespace {
// the corners of these panels and buttons, a little tighter than the HUD's
constexpr float kCorner = 18.f;
// The tall bar's rows are centred 50 and 145 below the top; the second row's 74-high buttons reach
// down to 182, so 200 still holds them.
constexpr float kTopBar = 120.f;  // canvas units; on a tall screen the bar takes two rows
constexpr float kTopBarTall = 200.f;
constexpr float kTabs = 90.f;
// the two tabs of a panel, side by side along its top (the market's and the management's)
constexpr Spot kFirstTab{{0.f, 1.f}, {150.f, -50.f}, {250.f, 64.f}};
// The first tab spans x 25 to 275 and this one 295 to 545, a gap of 20. Both reach 82 below the
// top, inside the kTabs strip that Grid and Cart leave free.
constexpr Spot kSecondTab{{0.f, 1.f}, {420.f, -50.f}, {250.f, 64.f}};
// Grid and Cart both measure from this value, so a change moves the cards' edge and the cart
// together.
constexpr float kCart = 620.f;    // the cart's width beside the cards, or its height under them
// Both colours are also given to the laptop as SelectedCol and UnSelCol, so the tints set while
// building match the ones it is told to use.
const Color kSelected = Ink::Blue;
const Color kUnselected = Color::Hex(0x2a3848);

// Places a widget one way on a wide screen and another on a tall one (a point anchor each).
void Oriented(SceneObject& o, Vec2 anchor, Vec2 wide, Vec2 tall, Vec2 size) {
  // The same anchor serves as both corners, so the widget keeps the given size and only its offset
  // differs between the two shapes. Callers create the widget with kFill because the real place
  // comes from here.
  OrientationLayout& layout = o.Add<OrientationLayout>();
  layout.wide = {anchor, anchor, wide, size};
  layout.tall = {anchor, anchor, tall, size};
}

// A view below the top bar, filling the rest of the screen.
SceneObject& BelowBar(Scene& s, SceneObject& screen, const std::string& name) {
  SceneObject& view = Widget(s, &screen, name, kFill);
  OrientationLayout& layout = view.Add<OrientationLayout>();
  // Offsets move the centre and sizes are added to the stretched span, so shrinking by 120 and
  // moving down by 60 lowers the top edge by 120 and leaves the bottom edge where it was. In a
  // parent 1080 high the view is 960 high.
  layout.wide = {{0.f, 0.f}, {1.f, 1.f}, {0.f, -kTopBar * 0.5f}, {0.f, -kTopBar}};
  layout.tall = {{0.f, 0.f}, {1.f, 1.f}, {0.f, -kTopBarTall * 0.5f}, {0.f, -kTopBarTall}};
  return view;
}

// A view selector or tab: the laptop tints its image.
Image& Tab(Scene& s, SceneObject* parent, const std::string& name, const std::string& caption, const Spot& spot,
           std::function<void()> onClick) {
  // The caption and colour are the starting state. The caller keeps the image rather than the
  // button, since selection is shown by changing the image's colour.
  Button& button = MakeButton(
      s, parent, name, spot,
      {.caption = caption, .color = kUnselected, .onClick = std::move(onClick), .captionSize = 30.f, .corner = kCorner});
  return *button.Object().Get<Image>();
}

// A scrolling grid of cards filling `parent` but for the tabs above (and, on the market, the
// cart); returns the view (shown or hidden as a tab) and sets `content`, the cards' parent.
SceneObject& Grid(Scene& s, SceneObject* parent, const std::string& name, Vec2 cell, bool besideCart,
                  SceneObject** content) {
  SceneObject& view = Widget(s, parent, name, kFill);
  OrientationLayout& layout = view.Add<OrientationLayout>();
  // The cart takes 620 and 30 more is left around it, 650 in all: off the right side on a wide
  // screen, off the bottom on a tall one. For the tall case the centre moves up 280 and the height
  // shrinks by 740, which puts the top edge 90 down, under the tabs, and the bottom edge 650 up.
  // Without a cart both values are 0 and just the tab strip is taken off.
  const float right = besideCart ? kCart + 30.f : 0.f, below = besideCart ? kCart + 30.f : 0.f;
  layout.wide = {{0.f, 0.f}, {1.f, 1.f}, {-right * 0.5f, -kTabs * 0.5f}, {-right, -kTabs}};
  layout.tall = {{0.f, 0.f}, {1.f, 1.f}, {0.f, (below - kTabs) * 0.5f}, {0.f, -kTabs - below}};
  view.Add<UiMask>();
  ScrollArea& scroll = view.Add<ScrollArea>();
  SceneObject& inner = Widget(s, &view, "Content", kFill);
  // Anchored along the view's top edge and as wide as the view, so the cards start at the top and
  // the room for columns follows the screen's width.
  inner.Get<UiRect>()->Anchor({0.f, 1.f}, {1.f, 1.f}).At({0.f, 0.f}, {0.f, 10.f});
  FlowLayout& flow = inner.Add<FlowLayout>();
  flow.cell = cell;
  flow.spacing = {22.f, 22.f};
  flow.padding = {26.f, 16.f};
  scroll.content = inner.Get<UiRect>();
  *content = &inner;
  return view;
}

// A caption on the left of a row and its value on the right.
TextLabel& Row(Scene& s, SceneObject* card, const std::string& name, const std::string& caption, float y, float width,
               const Color& ink, float size = 26.f) {
  // The two labels split the row in half around its middle: with a width of 290 the caption covers
  // -145 to 0 and the value 0 to 145. The value starts empty and is returned so that its owner can
  // fill it in. The suffix keeps the two sibling names apart.
  Label(s, card, name + "Caption", caption, {{0.5f, 1.f}, {-width * 0.25f, y}, {width * 0.5f, 36.f}},
        {.size = size, .color = Ink::Soft, .align = TextAlign::Left});
  return Label(s, card, name, "", {{0.5f, 1.f}, {width * 0.25f, y}, {width * 0.5f, 36.f}},
               {.size = size, .color = ink, .bold = true, .align = TextAlign::Right});
}

// ---- cards ----------------------------------------------------------------------------------------

constexpr Vec2 kCardSize{330.f, 520.f};

// What both kinds of card show: picture, name, unit price, the quantity buttons, total, add.
void CardFace(Scene& s, SceneObject& card, CatalogueCard& face, ProductUI* product) {
  // 330 less 40 gives rows 290 wide, with a margin of 20 on either side. A null product means a
  // furniture card: the storage type and the items a box are left out, and the rows below keep
  // their places.
  const float w = kCardSize.x - 40.f;
  SceneObject& frame =
      Panel(s, &card, "AvatarFrame", {{0.5f, 1.f}, {0.f, -92.f}, {150.f, 150.f}}, Ink::Light, true, kCorner);
  face.Avatar = &Icon(s, &frame, "Avatar", {{0.5f, 0.5f}, {0.f, 0.f}, {136.f, 136.f}}, "");
  face.ProductName =
      &Label(s, &card, "ProductName", "", {{0.5f, 1.f}, {0.f, -192.f}, {w, 40.f}}, {.size = 30.f, .bold = true});
  if (product)
    product->StorageType = &Label(s, &card, "StorageType", "", {{0.5f, 1.f}, {0.f, -228.f}, {w, 30.f}},
                                  {.size = 22.f, .color = Ink::Faint, .bold = true});
  face.UnitPrice = &Row(s, &card, "UnitPrice", product ? "Each item" : "Each piece", -266.f, w, Ink::Light);
  if (product) product->NumOfInstancesInABox = &Row(s, &card, "NumOfInstancesInABox", "Items a box", -302.f, w, Ink::Light);

  // The closures copy this pointer, so nothing in them refers to this function's own variables. It
  // points at the component on the card, the parent of these buttons.
  CatalogueCard* c = &face;
  Button& minus = MakeButton(
      s, &card, "Minus", {{0.5f, 1.f}, {-100.f, -352.f}, {70.f, 56.f}},
      {.caption = "-", .color = kUnselected, .onClick = [c] { c->Add(-1); }, .captionSize = 38.f, .corner = kCorner});
  face.Amount = &Label(s, &card, "Amount", "1", {{0.5f, 1.f}, {0.f, -352.f}, {110.f, 50.f}}, {.size = 36.f, .bold = true});
  Button& plus = MakeButton(
      s, &card, "Plus", {{0.5f, 1.f}, {100.f, -352.f}, {70.f, 56.f}},
      {.caption = "+", .color = kUnselected, .onClick = [c] { c->Add(1); }, .captionSize = 38.f, .corner = kCorner});
  // The button objects are recorded for products alone; on a furniture card the buttons work
  // through their closures and no field refers to them.
  if (product) {
    product->Minus = &minus.Object();
    product->Plus = &plus.Object();
  }
  Label(s, &card, "AmountCaption", product ? "boxes" : "pieces", {{0.5f, 1.f}, {0.f, -384.f}, {110.f, 24.f}},
        {.size = 20.f, .color = Ink::Faint});
  // This row ends 436 below the card's top, and the add button, measured from the bottom, begins
  // 450 below it. A taller row or a shorter card would make them meet.
  face.Total = &Row(s, &card, "Total", "Total", -418.f, w, Ink::Gold, 30.f);
  MakeButton(s, &card, "AddToCart", {{0.5f, 0.f}, {0.f, 40.f}, {w, 60.f}},
             {.caption = "ADD TO CART",
              .color = Ink::Green,
              .onClick = [c] { c->AddToCart(); },
              .captionSize = 26.f,
              .corner = kCorner});
}

// The barcode goes into the object's name and is not stored in the component here. The same
// component is passed twice, once as the general card and once for the product's extra fields.
ProductUI& ProductCard(Scene& s, SceneObject* grid, int barcode) {
  SceneObject& card =
      Panel(s, grid, "ProductUI" + std::to_string(barcode), {{0.f, 1.f}, {0.f, 0.f}, kCardSize}, Ink::Tile, true, kCorner);
  ProductUI& ui = card.Add<ProductUI>();
  CardFace(s, card, ui, &ui);
  card.SetActive(false);  // until its licence is owned
  return ui;
}

// Unlike a product card it is left active, so it shows whenever the furniture view does.
FurnitureUI& FurnitureCard(Scene& s, SceneObject* grid, int index) {
  SceneObject& card =
      Panel(s, grid, "FurnitureUI" + std::to_string(index), {{0.f, 1.f}, {0.f, 0.f}, kCardSize}, Ink::Tile, true, kCorner);
  FurnitureUI& ui = card.Add<FurnitureUI>();
  CardFace(s, card, ui, nullptr);
  return ui;
}

// ---- licence and expansion blocks ----------------------------------------------------------------

constexpr Vec2 kBlockSize{420.f, 470.f};

// The price, the buy button and the two marks that both kinds of block show.
template <class Block>
void BlockFoot(Scene& s, SceneObject& card, Block& block, int requiredLevel) {
  // Block can be any type with the label and object fields set below and a Purchase method; the
  // licence and expansion blocks share no base class here, which is why this is a template.
  const float w = kBlockSize.x - 40.f;
  block.RequiredLevelTxt = &Label(s, &card, "RequiredLevelTxt", "From level " + std::to_string(requiredLevel),
                                  {{0.5f, 0.f}, {0.f, 150.f}, {w, 34.f}}, {.size = 24.f, .color = Ink::Soft});
  Icon(s, &card, "Coin", {{0.5f, 0.f}, {-50.f, 105.f}, {40.f, 40.f}}, "ui/coin");
  // Left aligned from x -16, just right of the coin, which ends at -30, so the gap between them
  // stays the same however many digits the price has.
  block.Total = &Label(s, &card, "Total", "", {{0.5f, 0.f}, {64.f, 105.f}, {160.f, 46.f}},
                       {.size = 36.f, .color = Ink::Gold, .bold = true, .align = TextAlign::Left});
  Block* b = &block;
  block.PurcheseBtn = &MakeButton(s, &card, "PurcheseBtn", {{0.5f, 0.f}, {0.f, 42.f}, {w, 62.f}},
                                  {.caption = "BUY",
                                   .color = Ink::Green,
                                   .onClick = [b] { b->Purchase(); },
                                   .captionSize = 30.f,
                                   .corner = kCorner})
                           .Object();
  // Takes exactly the buy button's place and size, so the two are alternatives. Neither they nor
  // the locked mark are hidden here; the block gets the three objects to switch.
  SceneObject& owned =
      Panel(s, &card, "Purchased", {{0.5f, 0.f}, {0.f, 42.f}, {w, 62.f}}, Color::Hex(0x1d4a33), true, kCorner);
  Label(s, &owned, "Caption", "OWNED", kFill, {.size = 30.f, .color = Ink::Money, .bold = true});
  block.Purchased = &owned;
  SceneObject& locked =
      Panel(s, &card, "Locked", {{0.5f, 1.f}, {0.f, -36.f}, {150.f, 40.f}}, Color::Hex(0x4a2a2a), true, kCorner);
  Label(s, &locked, "Caption", "LOCKED", kFill, {.size = 22.f, .color = Ink::Loss, .bold = true});
  block.Locked = &locked;
}

// The required level is the one value read from the record; the name, picture and price start
// empty.
LicenseUI& LicenceBlock(Scene& s, SceneObject* grid, int index, const licenseData& record) {
  SceneObject& card =
      Panel(s, grid, "LicenseUI" + std::to_string(index), {{0.f, 1.f}, {0.f, 0.f}, kBlockSize}, Ink::Tile, true, kCorner);
  LicenseUI& ui = card.Add<LicenseUI>();
  ui.LicenseName = &Label(s, &card, "LicenseName", "", {{0.5f, 1.f}, {0.f, -86.f}, {kBlockSize.x - 40.f, 44.f}},
                          {.size = 34.f, .bold = true});
  ui.Avatar = &Icon(s, &card, "Avatar", {{0.5f, 1.f}, {0.f, -190.f}, {300.f, 150.f}}, "");
  BlockFoot(s, card, ui, record.RequiredStoreLvl);
  return ui;
}

// The index counts from 0 and the caption from 1, so index 0 reads "Section 1 of the store".
ExpansionUIBlock& ExpansionBlock(Scene& s, SceneObject* grid, int index, const expansionData& record) {
  SceneObject& card = Panel(s, grid, "ExpansionUIBlock" + std::to_string(index), {{0.f, 1.f}, {0.f, 0.f}, kBlockSize},
                            Ink::Tile, true, kCorner);
  ExpansionUIBlock& ui = card.Add<ExpansionUIBlock>();
  ui.StorageName = &Label(s, &card, "StorageName", "", {{0.5f, 1.f}, {0.f, -86.f}, {kBlockSize.x - 40.f, 44.f}},
                          {.size = 34.f, .bold = true});
  Label(s, &card, "Section", "Section " + std::to_string(index + 1) + " of the store",
        {{0.5f, 1.f}, {0.f, -140.f}, {kBlockSize.x - 40.f, 34.f}}, {.size = 24.f, .color = Ink::Faint});
  Icon(s, &card, "Picture", {{0.5f, 1.f}, {0.f, -215.f}, {110.f, 110.f}}, "ui/star").color = Color::Hex(0x3a4d63);
  BlockFoot(s, card, ui, record.RequiredStoreLvl);
  return ui;
}

// ---- the cart ------------------------------------------------------------------------------------

void RegisterCartLine() {
  // The maker captures nothing, so it can run long after this function has returned, for whichever
  // scene it is given. Its rows have no parent at first.
  Templates::Register("laptop/cartline", [](Scene& s) -> SceneObject& {
    // as wide as the list: the name on the left, the boxes, the line's price on the right
    SceneObject& row = Panel(s, nullptr, "CartLine", kFill, Color::Hex(0x0f1722, 0.7f), true, kCorner);
    // Stretched across the list less 15 on either side, and 54 high. The list steps by 60, which
    // leaves 6 between rows.
    row.Get<UiRect>()->Anchor({0.f, 1.f}, {1.f, 1.f}).At({0.f, 0.f}, {-30.f, 54.f});
    CartLineUI& line = row.Add<CartLineUI>();
    // On a wide screen the cart is 620, the list 590 and the row 560 across: the name takes 18 to
    // 318, the boxes 330 to 410 and the price 422 to 542. The last two hang from the right edge,
    // so on a wider row the extra space opens after the name.
    line.Name = &Label(s, &row, "Name", "", {{0.f, 0.5f}, {168.f, 0.f}, {300.f, 44.f}},
                       {.size = 26.f, .bold = true, .align = TextAlign::Left});
    line.Amount =
        &Label(s, &row, "Amount", "", {{1.f, 0.5f}, {-190.f, 0.f}, {80.f, 44.f}}, {.size = 26.f, .color = Ink::Soft});
    line.Total = &Label(s, &row, "Total", "", {{1.f, 0.5f}, {-78.f, 0.f}, {120.f, 44.f}},
                        {.size = 26.f, .color = Ink::Gold, .bold = true, .align = TextAlign::Right});
    return row;
  });
}

void Cart(Scene& s, SceneObject& market, Laptop& laptop) {
  Laptop* l = &laptop;
  SceneObject& cart = Panel(s, &market, "Cart", kFill, Ink::Bar, true, kCorner);
  OrientationLayout& layout = cart.Add<OrientationLayout>();
  // The right edge sits 20 in from the market's and the left edge 640 in, which leaves 10 to the
  // grid's edge at 650. It runs from 90 below the top to 20 above the bottom.
  layout.wide = {{1.f, 0.f}, {1.f, 1.f}, {-kCart * 0.5f - 20.f, -kTabs * 0.5f + 10.f}, {kCart, -kTabs - 20.f}};
  // Stretched across the width with margins of 20, from 10 to 630 above the bottom; the grid ends
  // at 650.
  layout.tall = {{0.f, 0.f}, {1.f, 0.f}, {0.f, kCart * 0.5f + 10.f}, {-40.f, kCart}};
  Label(s, &cart, "Title", "CART", {{0.f, 1.f}, {110.f, -40.f}, {200.f, 50.f}},
        {.size = 34.f, .color = Ink::Gold, .bold = true, .align = TextAlign::Left});
  MakeButton(
      s, &cart, "Clear", {{1.f, 1.f}, {-90.f, -40.f}, {140.f, 52.f}},
      {.caption = "CLEAR", .color = kUnselected, .onClick = [l] { l->Clear(); }, .captionSize = 24.f, .corner = kCorner});

  // the lines, scrolling between the title and the sums
  SceneObject& list = Widget(s, &cart, "Lines", kFill);
  list.Get<UiRect>()->At({0.f, 115.f}, {-30.f, -430.f});  // from 100 below the top to 330 above the bottom
  list.Add<UiMask>();
  ScrollArea& scroll = list.Add<ScrollArea>();
  SceneObject& rows = Widget(s, &list, "Rows", kFill);
  rows.Get<UiRect>()->Anchor({0.f, 1.f}, {1.f, 1.f}).At({0.f, 0.f}, {0.f, 10.f});
  StackLayout& stack = rows.Add<StackLayout>();
  // The first row's centre is 32 down, so its top edge is 5 below the list's top.
  stack.first = {0.f, -32.f};
  stack.step = {0.f, -60.f};
  scroll.content = rows.Get<UiRect>();
  laptop.CartList = &rows.Place();
  // Must come before the lookup on the next line, which finds the template by the name registered
  // here.
  RegisterCartLine();
  laptop.CartLineTemplate = Templates::Find("laptop/cartline");

  // the sums and the checkout
  const float w = kCart - 60.f;
  // Spans 5 to 295 above the cart's bottom, below the lines, which stop at 330. The hint ends at
  // 166 and the checkout button covers 18 to 94, so the button fits in the empty lower part of
  // this box.
  SceneObject& sums = Widget(s, &cart, "Sums", {{0.5f, 0.f}, {0.f, 150.f}, {w, 290.f}});
  laptop.SubTotalTxt = &Row(s, &sums, "SubTotalTxt", "Subtotal", -30.f, w, Ink::Gold, 32.f);
  laptop.CoinsAfterTxt = &Row(s, &sums, "CoinsAfterTxt", "Coins after checkout", -74.f, w, Ink::Light, 28.f);
  laptop.AffordableCol = Ink::Money;
  laptop.ShortCol = Ink::Loss;
  laptop.CartHintTxt = &Label(s, &sums, "CartHintTxt", "", {{0.5f, 1.f}, {0.f, -112.f}, {w, 34.f}},
                              {.size = 24.f, .color = Ink::Loss, .bold = true});
  MakeButton(
      s, &cart, "Buy", {{0.5f, 0.f}, {0.f, 56.f}, {w, 76.f}},
      {.caption = "CHECK OUT", .color = Ink::Green, .onClick = [l] { l->Buy(); }, .captionSize = 34.f, .corner = kCorner});
}
}  // namespace

// Call it once for a laptop: the furniture, licence and expansion lists are appended to without
// being cleared, so a second call would leave the first screen's cards in front of the new ones.
void BuildLaptopScreen(Scene& s, Laptop& laptop) {
  Laptop* l = &laptop;
  const DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  laptop.SelectedCol = kSelected;
  laptop.UnSelCol = kUnselected;

  SceneObject& screen = s.Create("LaptopScreen");
  Canvas& canvas = screen.Add<Canvas>();
  canvas.sortOrder = 10;  // over the HUD
  canvas.modal = true;    // the HUD under it takes no presses
  screen.Add<UiRect>().Stretch();
  screen.Add<Image>().color = Ink::Screen;
  screen.Add<CursorRelease>();
  laptop.MainPanel = &screen;

  // ---- the top bar: the views, the coins, the way out
  SceneObject& bar = Widget(s, &screen, "TopBar", kFill);
  // Hung from the top edge with a fixed height; BelowBar takes off the same two heights, so the
  // views start exactly where the bar ends.
  OrientationLayout& barLayout = bar.Add<OrientationLayout>();
  barLayout.wide = {{0.f, 1.f}, {1.f, 1.f}, {0.f, -kTopBar * 0.5f}, {0.f, kTopBar}};
  barLayout.tall = {{0.f, 1.f}, {1.f, 1.f}, {0.f, -kTopBarTall * 0.5f}, {0.f, kTopBarTall}};
  bar.Add<Image>().color = Ink::Bar;
  Oriented(Label(s, &bar, "Title", "minimart orders", kFill,
                 {.size = 38.f, .color = Ink::Light, .bold = true, .align = TextAlign::Left})
               .Object(),
           {0.f, 1.f}, {190.f, -60.f}, {190.f, -50.f}, {340.f, 60.f});
  laptop.MarketBtn = &Tab(s, &bar, "MarketBtn", "MARKET", kFill, [l] { l->SelectMarket(); });
  Oriented(laptop.MarketBtn->Object(), {0.f, 1.f}, {500.f, -60.f}, {130.f, -145.f}, {220.f, 74.f});
  laptop.ManagmentBtn = &Tab(s, &bar, "ManagmentBtn", "MANAGE", kFill, [l] { l->SelectManagment(); });
  Oriented(laptop.ManagmentBtn->Object(), {0.f, 1.f}, {740.f, -60.f}, {370.f, -145.f}, {220.f, 74.f});
  SceneObject& coins = Panel(s, &bar, "Coins", kFill, Ink::Well, true, kCorner);
  // On a tall screen the coins move to the second row, beside the two view buttons, while the
  // title and the close button keep the first.
  Oriented(coins, {1.f, 1.f}, {-450.f, -60.f}, {-160.f, -145.f}, {280.f, 74.f});
  Icon(s, &coins, "Coin", {{0.f, 0.5f}, {44.f, 0.f}, {52.f, 52.f}}, "ui/coin");
  coins.Add<CurrencyUi>()._coinsText = &Label(s, &coins, "CoinsText", "0", {{0.f, 0.5f}, {170.f, 0.f}, {180.f, 60.f}},
                                              {.size = 38.f, .color = Ink::Gold, .bold = true, .align = TextAlign::Right});
  Button& off = MakeButton(s, &bar, "Off", kFill,
                           {.caption = "CLOSE  Esc",
                            .color = Ink::Red,
                            .onClick = [l] { l->Power(false); },
                            .captionSize = 28.f,
                            .corner = kCorner});
  Oriented(off.Object(), {1.f, 1.f}, {-140.f, -60.f}, {-140.f, -50.f}, {240.f, 74.f});
  off.cancel = true;  // Esc and the gamepad's B turn the laptop off

  // ---- the market: tabs, cards, cart
  SceneObject& market = BelowBar(s, screen, "MarketPanel");
  laptop.MarketPanel = &market;
  laptop.ProductsBtn = &Tab(s, &market, "ProductsBtn", "PRODUCTS", kFirstTab, [l] { l->OpenProductsPanel(); });
  laptop.FurnitureBtn = &Tab(s, &market, "FurnitureBtn", "FURNITURE", kSecondTab, [l] { l->OpenFurniturePanel(); });
  // Reused for the four grids: each Grid call overwrites it with its own content, so a grid's
  // cards must be made before the next call.
  SceneObject* grid = nullptr;
  laptop.ProductsView = &Grid(s, &market, "ProductsView", kCardSize, true, &grid).Place();
  // One group per licence, in catalogue order, and a group's index becomes its licence type. Empty
  // groups stay, so that the index and the type keep matching.
  laptop.ProductUIBlocks.resize(catalogue.LicenseData.size());
  for (size_t i = 0; i < laptop.ProductUIBlocks.size(); ++i) laptop.ProductUIBlocks[i].LiscenceType = liscenceType(i);
  for (const productData& product : catalogue.ProductsData) {
    // With 5 licences the valid groups are 0 to 4. A value of 5 is skipped, and so is a negative
    // one, which wraps to a huge number in size_t. Such a product gets no card instead of writing
    // past the groups.
    const size_t group = size_t(product.License);
    if (group >= laptop.ProductUIBlocks.size()) continue;  // the catalogue's own check logs it
    laptop.ProductUIBlocks[group].ProductUIBlocks.push_back(&ProductCard(s, grid, product.BarCode));
  }
  laptop.FurnitureView = &Grid(s, &market, "FurnitureView", kCardSize, true, &grid).Place();
  // Entry j of the card list belongs to record j of the catalogue, as with the licences and
  // expansions below, so no record may be skipped in these loops.
  for (size_t j = 0; j < catalogue.FurnitureData.size(); ++j)
    laptop.FurnitureUIBlocks.push_back(&FurnitureCard(s, grid, int(j)));
  Cart(s, market, laptop);

  // ---- management: licences and expansions
  SceneObject& manage = BelowBar(s, screen, "ManagmentPanel");
  laptop.ManagmentPanel = &manage;
  laptop.LicenseBtn = &Tab(s, &manage, "LicenseBtn", "LICENCES", kFirstTab, [l] { l->OpenLicensePanel(); });
  laptop.ExpandBtn = &Tab(s, &manage, "ExpandBtn", "EXPANSION", kSecondTab, [l] { l->OpenExpansionPanel(); });
  laptop.LicenseView = &Grid(s, &manage, "LicenseView", kBlockSize, false, &grid).Place();
  for (size_t j = 0; j < catalogue.LicenseData.size(); ++j)
    laptop.LicenseUIBlocks.push_back(&LicenceBlock(s, grid, int(j), catalogue.LicenseData[j]));
  laptop.ExpandView = &Grid(s, &manage, "ExpandView", kBlockSize, false, &grid).Place();
  for (size_t j = 0; j < catalogue.ExpansionData.size(); ++j)
    laptop.ExpandUIBlocks.push_back(&ExpansionBlock(s, grid, int(j), catalogue.ExpansionData[j]));

  // it opens on the products (and the management view on the licences)
  laptop.MarketBtn->color = laptop.ProductsBtn->color = laptop.LicenseBtn->color = kSelected;
  manage.SetActive(false);
  laptop.FurnitureView->Object().SetActive(false);
  laptop.ExpandView->Object().SetActive(false);
  // Hidden last and as a whole: the inner panels keep their own active flags, so showing the
  // screen brings up the market on its products.
  screen.SetActive(false);
}

// The checkout counter and everything on it (StoreAreas::BuildCounter).
#include <string>

#include "content/Looks.h"
#include "content/StoreAreas.h"
#include "content/StoreLayers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Widgets.h"

namespace StoreAreas {
using namespace SceneKit;
using Looks::Lit;

// Parts are placed in the counter's own space: y 0 is the floor, the top is at 0.95, the cashier
// works on the +z side and customers stand on the -z side. Heights on the top follow size.y, but x
// and z are plain numbers to be kept in step by hand.
SceneObject& BuildCounter(StoreKit& k, SceneObject& root) {
  SceneObject& counter = k.scene.Create("CashCounter", &root);
  counter.Place().SetLocalPosition({-7.f, 0.f, -3.f});
  counter.SetLayer(StoreLayers::Interactable);
  const Vec3 size{2.6f, 0.95f, 0.8f};
  ModelBuilder body;
  // Body and top share the 0.95 height: the body is 0.90 tall, centred at 0.45, and the top is
  // centred at 0.925, so it fills 0.90 to 0.95.
  body.Add(Meshes::Box({size.x, size.y - 0.05f, size.z}), k.wood, {0.f, (size.y - 0.05f) * 0.5f, 0.f});
  body.Add(Meshes::Box({size.x + 0.06f, 0.05f, size.z + 0.06f}), Lit("counter top", Color::Hex(0x8a96a0), 0.6f),
           {0.f, size.y - 0.025f, 0.f});
  body.Add(Meshes::Box({size.x + 0.02f, 0.12f, 0.02f}), k.trim, {0.f, 0.5f, -size.z * 0.5f - 0.01f});
  body.Add(Meshes::Box({1.3f, 0.004f, 0.42f}), Lit("belt", Color::Hex(0x1b1d1f), 0.3f), {0.45f, size.y + 0.002f, -0.1f});
  body.AddTo(counter, "Counter");
  BoxCollider& solid = counter.Add<BoxCollider>();
  solid.SetSize(size);
  // Raised by half its height because the counter's origin is on the floor; the top's 0.03
  // overhang stays outside the box.
  solid.SetCenter({0.f, size.y * 0.5f, 0.f});
  solid.navMesh = NavMeshRole::Obstacle;

  // on the top: the scanner, the card machine with its keys, the bill display, the drawer
  SceneObject& scanner =
      Visual(k, &counter, "Scanner",
             {.mesh = Meshes::Box({0.3f, 0.02f, 0.3f}), .material = k.darkMetal, .at = {-0.55f, size.y + 0.01f, -0.1f}});
  Visual(k, &scanner, "Window",
         {.mesh = Meshes::Box({0.22f, 0.005f, 0.22f}),
          .material = Looks::Glowing("scanner glass", Color::Hex(0x401010), Color::Hex(0xc02020)),
          .at = {0.f, 0.012f, 0.f}});
  Visual(k, &scanner, "Tower", {.mesh = Meshes::Box({0.3f, 0.25f, 0.06f}), .material = k.darkMetal, .at = {0.f, 0.13f, 0.16f}});
  Spot(k, &counter, "ScannerPos", {-0.55f, size.y + 0.06f, -0.1f});
  // The belt is 0.004 thick, so 0.005 puts products just above it, near its +x end at 1.1.
  Spot(k, &counter, "BillCounterProductPos", {1.0f, size.y + 0.005f, -0.1f}, 180.f);  // laid out towards the scanner
  Spot(k, &counter, "BagPos", {-1.1f, size.y, -0.15f});

  SceneObject& machine = k.scene.Create("CardMachine", &counter);
  machine.Place().SetLocalPosition({-1.0f, size.y, 0.22f});
  // After the half turn the machine's own -z points to the cashier, and its parts are measured in
  // that turned space: z -0.17 there is z 0.39 on the counter.
  machine.Place().SetLocalEuler({0.f, 180.f, 0.f});  // facing the cashier
  ModelBuilder m;
  m.Add(Meshes::RoundedBox({0.1f, 0.04f, 0.18f}, 0.015f, 2), k.darkMetal, {0.f, 0.02f, 0.f});
  m.Add(Meshes::Box({0.08f, 0.002f, 0.05f}), Looks::Glowing("card screen", Color::Hex(0x204030), Color::Hex(0x2a6a48)),
        {0.f, 0.041f, 0.05f});
  m.AddTo(machine, "CardMachine");
  // the card goes in flat at the cashier's end, clear of the keys, and stays half out of the slot
  Spot(k, &machine, "CardInMachinePos1", {0.f, 0.03f, -0.17f}).SetLocalEuler({90.f, 0.f, 0.f});
  // Lies 0.045 further in and 0.005 lower than the first point, yet still 0.035 outside the
  // casing, which ends at z -0.09.
  Spot(k, &machine, "CardInMachinePos2", {0.f, 0.025f, -0.125f}).SetLocalEuler({90.f, 0.f, 0.f});
  const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "OK"};
  for (int i = 0; i < 12; ++i) {
    // Three keys to a row, the rows running from the screen towards the cashier. Key "6" has i =
    // 5: column 2, row 1, so kx = 0.03 and kz = -0.018. The order of keys[] decides both label and
    // place.
    const float kx = -0.03f + 0.03f * float(i % 3), kz = 0.01f - 0.028f * float(i / 3);
    SceneObject& key = TextCard(k, &machine, std::string("Key") + keys[i],
                                {.size = {0.024f, 0.022f},
                                 .at = {kx, 0.046f, kz},
                                 .euler = {90.f, 0.f, 0.f},
                                 .tint = Color::Hex(0xe6e6e6),
                                 .gloss = 0.3f,
                                 .shadows = true,
                                 .text = keys[i],
                                 .bold = true,
                                 .width = 32,
                                 .height = 32,
                                 .margin = 2.f,
                                 .background = i == 11 ? Color::Hex(0x35d04a) : Color::Hex(0xe6e6e6)});
    key.SetTag("Key");
    key.SetLayer(StoreLayers::Checkout);
    // Reaches 0.001 past the card on each side; with keys 0.03 by 0.028 apart, a gap of 0.004
    // remains between neighbours, so one point cannot touch two keys.
    key.Add<BoxCollider>().SetSize({0.026f, 0.024f, 0.01f});
  }
  TextCard(k, &machine, "CardDeductAmountDisplay",
           {.size = {0.078f, 0.045f},
            .at = {0.f, 0.044f, 0.05f},
            .euler = {90.f, 0.f, 0.f},
            .gloss = 0.2f,
            .shadows = true,
            .fontSize = 40.f,
            .width = 96,
            .height = 56,
            .background = Color::Hex(0x9fd8a8)});

  // the bill display: a screen on a stand, facing the cashier, one row per scanned product
  // at the far edge, behind the products: the cashier reads it over them
  SceneObject& display = k.scene.Create("BillDisplay", &counter);
  // Sunk 0.2 into the counter, so only the top 0.1 of the 0.3 stand shows.
  display.Place().SetLocalPosition({0.05f, size.y - 0.2f, -0.33f});
  display.Place().SetLocalEuler({0.f, 180.f, 0.f});
  Visual(k, &display, "Stand", {.mesh = Meshes::Box({0.05f, 0.3f, 0.05f}), .material = k.darkMetal, .at = {0.f, 0.15f, 0.03f}});
  Visual(k, &display, "Monitor",
         {.mesh = Meshes::Box({0.5f, 0.36f, 0.04f}),
          .material = k.darkMetal,
          .at = {0.f, 0.45f, 0.02f},
          .euler = {-10.f, 0.f, 0.f}});
  SceneObject& screen = k.scene.Create("Screen", &display);
  // Shares the monitor's height and tilt, so this origin lies almost on its front face. The glass
  // at -0.002 and the text at -0.004 then sit in front in turn; at equal depths they would
  // flicker.
  screen.Place().SetLocalPosition({0.f, 0.45f, 0.f});
  screen.Place().SetLocalEuler({-10.f, 0.f, 0.f});
  Visual(k, &screen, "Glass",
         {.mesh = Looks::Card({0.46f, 0.32f}),
          .material = Looks::Glowing("bill screen", Color::Hex(0x0f2033), Color::Hex(0x0a1626)),
          .at = {0.f, 0.f, -0.002f}});
  constexpr int kRows = 8;
  // Eight rows fill the screen: row 0 is at 0.13 and row 7 at -0.094, while a ninth would land at
  // -0.126, on the total line.
  for (int i = 0; i < kRows; ++i) {
    SceneObject& row = k.scene.Create("PSD" + std::to_string(i), &screen);
    row.Place().SetLocalPosition({0.f, 0.13f - 0.032f * float(i), -0.004f});
    for (int part = 0; part < 2; ++part) {
      const bool name = part == 0;
      // Both columns get 640 pixels per metre (192 / 0.3 and 64 / 0.1), so their letters keep the
      // same scale.
      TextCard(k, &row, name ? "Name" : "Price",
               {.size = {name ? 0.3f : 0.1f, 0.028f},
                .at = {name ? -0.06f : 0.16f, 0.f, 0.f},
                .fontSize = 22.f,
                .align = name ? TextAlign::Left : TextAlign::Right,
                .width = name ? 192 : 64,
                .height = 18,
                .margin = 1.f,
                .background = Color::Hex(0x12263d),
                .ink = Color::Hex(0xd8f0ff)});
    }
    row.SetActive(false);  // shown as products are scanned
  }
  TextCard(k, &screen, "BillTotalText",
           {.size = {0.44f, 0.045f},
            .at = {0.f, -0.13f, -0.004f},
            .text = "TOTAL  0",
            .fontSize = 30.f,
            .bold = true,
            .width = 256,
            .height = 28,
            .background = Color::Hex(0x1f9e8f),
            .ink = Color::White()});

  SceneObject& drawer =
      Visual(k, &counter, "CashDrawer",
             {.mesh = Meshes::Box({0.45f, 0.06f, 0.3f}), .material = k.darkMetal, .at = {0.45f, size.y + 0.03f, 0.24f}});
  // Begins where the counter's own collider ends, from 0.95 to 1.01, so the drawer can be hit by
  // itself.
  drawer.Add<BoxCollider>().SetSize({0.45f, 0.06f, 0.3f});  // low, clear of the products beyond it

  // where people stand and what the cashier sees
  Spot(k, &counter, "PlayerStandPos", {0.f, 0.f, 0.75f}, 180.f);
  Spot(k, &counter, "BillCounterStandingPos", {0.f, 0.f, -1.1f}, -90.f);  // the queue runs along +x; people face its head
  // Past the counter's end at x -1.3, facing +x, back towards BagPos.
  Spot(k, &counter, "TakeBagStandingPos", {-1.7f, 0.f, -0.9f}, 90.f);
  View(k, &counter, "Counter_CVC", {.at = {0.f, 1.75f, 1.05f}, .euler = {32.f, 180.f, 0.f}, .fieldOfView = 55.f});
  View(k, &counter, "Cash_CVC", {.at = {0.45f, 1.45f, 0.75f}, .euler = {55.f, 180.f, 0.f}, .fieldOfView = 45.f});
  View(k, &counter, "Card_CVC", {.at = {-1.16f, 1.4f, 0.62f}, .euler = {48.f, 180.f, 0.f}, .fieldOfView = 35.f});
  // Covers z 0.45 to 1.75, between the counter's edge at 0.4 and the low wall, with PlayerStandPos
  // at 0.75 inside.
  Zone(k, &counter, "CounterZone", {.centre = {0.f, 1.f, 1.1f}, .size = {2.8f, 2.f, 1.3f}});
  // the back of the counter area: a low wall with a shelf of bags
  Block(k, &counter, "CounterBack", {.centre = {0.f, 0.5f, 2.0f}, .size = {2.6f, 1.0f, 0.25f}, .material = k.wood});
  return counter;
}
}  // namespace StoreAreas

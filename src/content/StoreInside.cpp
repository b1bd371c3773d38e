// Inside the store: the laptop desk, the back office, the television and the lights.
#include <cmath>
#include <string>

#include "content/Looks.h"
#include "content/StoreAreas.h"
#include "content/StoreInteractables.h"
#include "content/StoreLayers.h"
#include "ordering/DeliveryManager.h"
#include "ordering/Laptop.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter.h"
#include "platform/ui/Widgets.h"
#include "world/EnvironmentManager.h"
#include "world/OnScreenDescription.h"
#include "world/TV.h"
#include "world/TvCaption.h"

namespace StoreAreas {
using namespace SceneKit;
using Looks::Lit;
using Looks::Paint;
using Looks::Textured;

void BuildLaptopDesk(StoreKit& k, SceneObject& root, Laptop& laptop) {
  SceneObject& desk = k.scene.Create("LaptopDesk", &root);
  desk.Place().SetLocalPosition({9.5f, 0.f, -3.5f});
  desk.Place().SetLocalEuler({0.f, -90.f, 0.f});  // its front faces the store (-x)
  ModelBuilder b;
  b.Add(Meshes::Box({1.4f, 0.05f, 0.7f}), k.wood, {0.f, 0.76f, 0.f});
  for (float x : {-0.65f, 0.65f})
    for (float z : {-0.3f, 0.3f}) b.Add(Meshes::Box({0.05f, 0.74f, 0.05f}), k.darkMetal, {x, 0.37f, z});
  b.AddTo(desk, "Desk");
  BoxCollider& c = desk.Add<BoxCollider>();
  c.SetSize({1.4f, 0.8f, 0.7f});
  c.SetCenter({0.f, 0.4f, 0.f});
  c.navMesh = NavMeshRole::Obstacle;

  SceneObject& machine = laptop.Object();
  machine.Place().SetParent(&desk.Place(), false);
  machine.Place().SetLocalPosition({0.f, 0.785f, 0.05f});
  machine.Place().SetLocalRotation(Math::Identity);
  machine.SetLayer(StoreLayers::Interactable);
  ModelBuilder l;  // the base at the front, the lid behind it leaning back, the screen facing the front
  l.Add(Meshes::Box({0.46f, 0.022f, 0.32f}), k.steel, {0.f, 0.011f, 0.f});
  l.Add(Meshes::Box({0.4f, 0.002f, 0.14f}), k.darkMetal, {0.f, 0.023f, 0.04f});
  l.Add(Meshes::Box({0.46f, 0.3f, 0.014f}), k.steel, {0.f, 0.16f, -0.17f}, {-12.f, 0.f, 0.f});
  l.AddTo(machine, "Laptop");
  AddOutline(machine);
  const TexturePtr screen = Paint("laptop screen", 256, 160, [](Painter& p) {
    p.Gradient(0, 0, 256, 160, Color::Hex(0x23b3a2), Color::Hex(0x1a6f9e));
    p.Text("minimart", 0, 8, 256, 40, 30, Color::White(), TextAlign::Center, true);
    const char* tabs[] = {"MARKET", "MANAGE"};
    for (int i = 0; i < 2; ++i) {
      p.RoundRect(28.f + 104.f * float(i), 60, 96, 34, 8, Color::Hex(0xffffff, 0.9f));
      p.Text(tabs[i], 28.f + 104.f * float(i), 60, 96, 34, 17, Color::Hex(0x1a6f9e), TextAlign::Center, true);
    }
    p.Text("Order products and furniture", 0, 110, 256, 30, 14, Color::White());
  });
  // on the lid's front face, tipped back with it; the screen the player works on is the
  // laptop's own canvas (LaptopScreen)
  Picture(k, &machine, "LidScreen",
          {.size = {0.42f, 0.26f}, .picture = screen, .at = {0.f, 0.162f, -0.161f}, .euler = {12.f, 180.f, 0.f}, .glowing = true});
  BoxCollider& zone = machine.Add<BoxCollider>();
  zone.SetSize({0.5f, 0.34f, 0.36f});
  zone.SetCenter({0.f, 0.15f, 0.f});
  // the close-up: straight at the screen from the desk's front
  SceneObject& cam =
      View(k, &machine, "LaptopCam", {.at = {0.f, 0.26f, 0.42f}, .euler = {10.f, 180.f, 0.f}, .fieldOfView = 40.f});
  cam.Get<FixedView>()->priority = 20;
  laptop.LaptopCam = &cam;
}

void BuildBackOffice(StoreKit& k, SceneObject& root, DeliveryManager& deliveries) {
  // the bin by the door, tagged for the boxes thrown at it
  SceneObject& bin = Block(k, &root, "Bin", {.centre = {4.2f, 0.5f, -5.8f}, .size = {0.8f, 1.0f, 0.8f}});
  bin.SetTag("Bin");
  ModelBuilder b;
  const MaterialPtr green = Lit("bin", Color::Hex(0x2f8f4e), 0.3f);
  b.Add(Meshes::Box({0.8f, 0.9f, 0.8f}), green, {0.f, -0.05f, 0.f});
  b.Add(Meshes::Box({0.84f, 0.06f, 0.84f}), Lit("bin rim", Color::Hex(0x23703c), 0.3f), {0.f, 0.43f, 0.f});
  b.Add(Meshes::Box({0.7f, 0.01f, 0.7f}), Lit("bin inside", Color::Hex(0x14351f), 0.1f), {0.f, 0.39f, 0.f});
  b.AddTo(bin, "Bin");
  Picture(k, &bin, "Recycle",
          {.size = {0.4f, 0.4f},
           .picture = Paint("recycle", 64, 64,
                            [](Painter& p) {
                              p.Fill(Color::Hex(0x2f8f4e));
                              for (int i = 0; i < 3; ++i) {
                                const float a = float(i) * 2.094f;
                                p.Line({32 + 18 * std::cos(a), 32 + 18 * std::sin(a)},
                                       {32 + 18 * std::cos(a + 1.6f), 32 + 18 * std::sin(a + 1.6f)}, 6, Color::White());
                              }
                            }),
           .at = {0.f, 0.f, -0.405f}});

  // the delivery point: a marked patch of floor inside the door
  SceneObject& point = k.scene.Create("DeliveryPoint", &root);
  point.Place().SetLocalPosition({2.6f, 0.6f, -5.2f});
  deliveries.SpawnPos = &point.Place();
  Picture(k, &root, "DeliveryMark",
          {.size = {2.f, 1.6f},
           .picture = Paint("delivery mark", 128, 96,
                            [](Painter& p) {
                              p.Fill(Color::Hex(0xf2c230, 0.0f));
                              p.RoundRect(4, 4, 120, 88, 8, Color::Hex(0xf2c230));
                              p.RoundRect(12, 12, 104, 72, 4, Color::Hex(0xeeeae2));
                              p.Text("DELIVERY", 12, 30, 104, 36, 20, Color::Hex(0x3a3a3a), TextAlign::Center, true);
                            }),
           .at = {2.6f, 0.006f, -5.2f},
           .euler = {90.f, 0.f, 0.f}});

  // the switch that opens and closes the shop, on the wall beside the door
  SceneObject& sw = k.scene.Create("OpenClose", &root);
  sw.SetTag("OpenClose");
  sw.SetLayer(StoreLayers::Interactable);
  sw.Place().SetLocalPosition({-1.6f, 1.4f, kFront + 0.03f});
  sw.Place().SetLocalEuler({0.f, 180.f, 0.f});
  ModelBuilder s;
  s.Add(Meshes::RoundedBox({0.34f, 0.44f, 0.05f}, 0.02f, 2), k.white, Vec3(0.f));
  s.Add(Meshes::Box({0.12f, 0.2f, 0.04f}), Lit("switch rocker", Color::Hex(0xd2322d), 0.5f), {0.f, 0.04f, -0.04f});
  s.AddTo(sw, "Switch");
  sw.Add<BoxCollider>().SetSize({0.36f, 0.46f, 0.12f});
  AddOutline(sw);
  Picture(k, &sw, "Caption",
          {.size = {0.3f, 0.1f},
           .picture = Paint("switch caption", 96, 32,
                            [](Painter& p) {
                              p.Fill(Color::White());
                              p.Text("OPEN / CLOSE", 0, 0, 96, 32, 13, Color::Hex(0x333333), TextAlign::Center, true);
                            }),
           .at = {0.f, -0.15f, -0.027f}});
}

// The television on the wall by the counter: its screen is its renderer's second material.
void BuildTelevision(StoreKit& k, SceneObject& root) {
  SceneObject& tv = k.scene.Create("Television", &root);
  // turned from the wall towards the door, so that the whole screen is seen through the shop
  // window from the street, not cut off by the front wall
  tv.Place().SetLocalPosition({kLeft + 0.4f, 2.5f, -0.6f});
  tv.Place().SetLocalEuler({0.f, -55.f, 0.f});  // facing into the store (+x) and the front (-z)
  // a sheet of 4 x 8 frames: a product ad with a bouncing coin
  const TexturePtr sheet = Paint("tv sheet", 512, 512, [](Painter& p) {
    const char* words[] = {"FRESH", "DEALS", "EVERY", "DAY!"};
    for (int f = 0; f < 32; ++f) {
      const int col = f % 4, row = (f / 4 + 1) % 8;  // the order the television plays them in
      const float x = float(col) * 128.f, y = float(row) * 64.f;
      p.Gradient(x, y, 128, 64, Color::Hex(0x2d5fc4), Color::Hex(0x23b3a2));
      const float t = float(f) / 32.f;
      p.Text(words[(f / 8) % 4], x, y + 4, 128, 30, 24, Color::White(), TextAlign::Center, true);
      const float bounce = std::abs(std::sin(t * Math::Pi * 4.f));
      p.Circle({x + 20.f + 88.f * t, y + 54.f - 16.f * bounce}, 7.f, Color::Hex(0xf6c623));
    }
  });
  MaterialPtr screen = Textured("tv screen", sheet, 0.6f);
  screen->SetColor("_EmissionColor", Color::Hex(0x505050));
  screen->SetTextureScale("_MainTex", {0.25f, 0.125f});
  screen->GetTexture("_MainTex")->wrap = Texture::Wrap::Repeat;
  ModelBuilder b;
  b.Add(Meshes::Box({1.2f, 0.72f, 0.06f}), k.darkMetal, {0.f, 0.f, 0.03f});
  b.Add(Looks::Card({1.12f, 0.64f}), screen, {0.f, 0.f, -0.001f});
  b.AddTo(tv, "Television").castShadows = false;
  tv.Add<TV>();
  // the caption strip under the screen: what is on
  SceneObject& caption = TextCard(k, &tv, "Description",
                                  {.size = {1.2f, 0.12f},
                                   .at = {0.f, -0.43f, 0.f},
                                   .text = "minimart TV: fresh deals every day",
                                   .fontSize = 20.f,
                                   .bold = true,
                                   .width = 320,
                                   .height = 32,
                                   .margin = 2.f,
                                   .background = Color::Hex(0x1f9e8f),
                                   .ink = Color::White()});
  OnScreenDescription& description = caption.Add<OnScreenDescription>();
  description.TMP = caption.Get<TextLabel>();
  // what the caption says follows the shop: the day's line while open
  TvCaption& lines = tv.Add<TvCaption>();
  lines.Caption = &description;
  lines.OpenLines = {"Monday: the week's deals", "Tuesday: fresh stock is in", "Wednesday: treat yourself",
                     "Thursday: stock up early",  "Friday: weekend treats",     "Saturday: the big shop",
                     "Sunday: take it easy"};
  lines.ShutLine = "Closed for now, back soon";
  lines.NightLine = "Closed - see you tomorrow";
}

void BuildLights(StoreKit& k, SceneObject& root, EnvironmentManager& clock) {
  clock.sun = &Sun(k, &root, {.euler = {52.f, 28.f, 0.f}, .color = Color::Hex(0xfff1dc), .intensity = 0.95f});
  const Vec3 lamps[] = {{-6.f, 3.6f, -2.f}, {2.f, 3.6f, -2.f}, {-5.f, 3.6f, 3.f},
                        {5.f, 3.6f, 3.f},   {9.f, 3.6f, -4.f}, {-9.f, 3.6f, 1.f}};
  for (const Vec3& at : lamps) {
    SceneObject& o = k.scene.Create("CeilingLight", &root);
    o.Place().SetLocalPosition(at);
    Light& l = o.Add<Light>();
    l.type = LightType::Point;
    l.color = Color::Hex(0xfff6e8);
    l.intensity = 0.22f;
    l.range = 8.f;
  }
  RenderSettings& rs = RenderSettings::Current();
  rs.ambientSky = Color::Hex(0xb4c4da);
  rs.ambientGround = Color::Hex(0x7a7064);
  rs.ambientIntensity = 0.72f;
  rs.skyTop = Color::Hex(0x3f7fd0);
  rs.skyHorizon = Color::Hex(0xcfe3f2);
  rs.fog = true;
  rs.fogColor = Color::Hex(0xcfe3f2);
  rs.fogStart = 40.f;
  rs.fogEnd = 140.f;
}
}  // namespace StoreAreas

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <set>

#include "Screenshots.h"
#include "SystemLibraries.h"
#include "TestFolder.h"
#include "VirtualDisplay.h"
#include "app/Game.h"
#include "content/DevScenes.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Pictures.h"
#include "platform/render/Procedural.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"
#include "player/ThirdPersonController.h"

TEST(ScreenshotTest, TheTestRoomIsDrawnLitAndShadowedAndFollowsTheCamera) {
  VirtualDisplay display;
  if (display.Missing()) GTEST_SKIP() << display.Reason();
  ASSERT_TRUE(display.Available()) << display.Reason();
  TestFolder folder;
  Game game({.dataDir = folder.Path(), .seed = 3, .headless = false, .startScene = DevScenes::TestRoom, .vsync = false});
  ASSERT_TRUE(game.Boot());
  PinGraphicsLibraries();
  game.AdvanceSeconds(0.5f);

  const Picture room = Shoot(game, folder.File("room.png"));
  ASSERT_EQ(room.width, 1280);
  ASSERT_EQ(room.height, 720);
  std::set<int> colours;
  float darkest = 255.f, brightest = 0.f;
  for (size_t i = 0; i < room.Pixels(); ++i) {
    colours.insert((room.rgb[i * 3] >> 3) << 10 | (room.rgb[i * 3 + 1] >> 3) << 5 | room.rgb[i * 3 + 2] >> 3);
    darkest = std::min(darkest, room.Luma(i));
    brightest = std::max(brightest, room.Luma(i));
  }
  EXPECT_GT(colours.size(), 150u) << "not a blank or flat picture";
  EXPECT_GT(brightest - darkest, 120.f) << "light and shade";

  // the same view without the sun's shadows: only darker patches may go away
  Light* sun = Light::Sun();
  ASSERT_NE(sun, nullptr);
  sun->shadows = false;
  const Picture unshadowed = Shoot(game, folder.File("unshadowed.png"));
  sun->shadows = true;
  size_t shaded = 0, brightened = 0;
  for (size_t i = 0; i < room.Pixels(); ++i) {
    const float d = room.Luma(i) - unshadowed.Luma(i);
    shaded += d < -20.f;
    brightened += d > 20.f;
  }
  EXPECT_GT(double(shaded) / double(room.Pixels()), 0.02) << "shadows darken a visible part of the room";
  EXPECT_LT(double(brightened) / double(room.Pixels()), 0.001) << "a shadow never brightens";

  // turn the player a quarter to the right: the picture must follow
  ThirdPersonController* tpc = game.GetEngine().FindObjectOfType<ThirdPersonController>();
  ASSERT_NE(tpc, nullptr);
  game.GetInput().InjectAxis("Mouse X", 90.f / tpc->LookSensitivity);
  game.Advance(1);
  game.GetInput().InjectAxis("Mouse X", 0.f);
  game.Advance(2);
  EXPECT_NEAR(tpc->CameraYaw(), 90.f, 1e-3f);
  const Picture turned = Shoot(game, folder.File("turned.png"));
  EXPECT_GT(ChangedShare(room, turned), 0.25) << "another camera position shows another picture";
}

namespace {
// The test room in a window, for the renderer's frame-to-frame choices.
class RoomFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (display.Missing()) GTEST_SKIP() << display.Reason();
    ASSERT_TRUE(display.Available()) << display.Reason();
    game = std::make_unique<Game>(GameOptions{.dataDir = folder.Path(), .seed = 3, .headless = false,
                                              .startScene = DevScenes::TestRoom, .vsync = false});
    ASSERT_TRUE(game->Boot());
    PinGraphicsLibraries();
    renderer = game->GetRenderer();
    ASSERT_NE(renderer, nullptr);
  }
  VirtualDisplay display;
  TestFolder folder;
  std::unique_ptr<Game> game;
  const Renderer* renderer = nullptr;
};
}  // namespace

// The sun's shadow map is drawn again only when what it shows changes: a still room keeps the
// map of the frame before, and a caster that moves (here a cloud-sized slab above the open room,
// out of the camera's sight, so only its shadow can show it) or a sun that turns redraws it.
TEST_F(RoomFramesTest, TheShadowMapIsKeptWhileNothingMovesAndRedrawnForAMovedCasterOrSun) {
  SceneObject& slab = game->GetEngine().Create("Slab");
  AddMesh(slab, Meshes::Box({3.f, 0.3f, 3.f}), std::make_shared<Material>("slab"));
  slab.Place().SetLocalPosition({-1.f, 9.f, 1.f});
  game->AdvanceSeconds(0.5f);
  game->Advance(1);
  EXPECT_FALSE(renderer->LastStats().shadowMapDrawn) << "nothing moved: the map is kept";
  const Picture before = Shoot(*game, folder.File("slab-before.png"));

  slab.Place().SetLocalPosition({1.5f, 9.f, 2.5f});
  game->Advance(1);
  EXPECT_TRUE(renderer->LastStats().shadowMapDrawn) << "a caster moved";
  game->Advance(1);
  EXPECT_FALSE(renderer->LastStats().shadowMapDrawn);
  const Picture after = Shoot(*game, folder.File("slab-after.png"));
  EXPECT_GT(ChangedShare(before, after), 0.01) << "the slab's shadow moved across the floor";

  Light* sun = Light::Sun();
  ASSERT_NE(sun, nullptr);
  sun->Place().SetLocalEuler({60.f, 35.f, 0.f});
  game->Advance(1);
  EXPECT_TRUE(renderer->LastStats().shadowMapDrawn) << "the sun turned";
}

// A thing seen only from one side of a plane (a unit in a shelf closed at the back) is left out
// of the frame while the camera is behind that plane.
TEST_F(RoomFramesTest, AThingSeenFromOneSideIsLeftOutFromTheOther) {
  SceneObject& tin = game->GetEngine().Create("Tin");
  MeshRenderer& look = AddMesh(tin, Meshes::Cylinder(0.3f, 0.6f, 12), std::make_shared<Material>("tin"));
  tin.Place().SetLocalPosition({0.f, 1.f, 0.f});  // in front of the player, who looks along +z from z -4.5
  tin.Place().SetLocalEuler({0.f, 90.f, 0.f});
  game->AdvanceSeconds(0.3f);
  const int all = renderer->LastStats().visible;

  // planes in the tin's own space, turned a quarter: its local -x is the world's +z
  look.seenFrom = {1.f, 0.f, 0.f, 0.5f};  // the camera (world z -4.5, local x +4.5) is in front
  game->Advance(1);
  EXPECT_EQ(renderer->LastStats().visible, all);
  look.seenFrom = {-1.f, 0.f, 0.f, -0.5f};  // the same plane facing away
  game->Advance(1);
  EXPECT_EQ(renderer->LastStats().visible, all - 1);
  look.seenFrom = Vec4(0.f);
  game->Advance(1);
  EXPECT_EQ(renderer->LastStats().visible, all);
}

// A far thing with a card is drawn as a picture of itself on two triangles, painted by the
// renderer the frame after it is first wanted: it takes the same place on screen in about the
// same colours, its label included.
TEST_F(RoomFramesTest, AFarThingWithACardIsDrawnAsAPictureOfItself) {
  SceneObject& tin = game->GetEngine().Create("Tin");
  auto paint = std::make_shared<Material>("tin red");
  paint->SetColor(Color::Hex(0xd8433b));
  auto label = std::make_shared<Material>("tin label");
  label->SetColor(Color::Hex(0x2a6fd6));
  auto mesh = std::make_shared<Mesh>(*Meshes::Cylinder(0.35f, 0.9f, 16));
  mesh->Append(*Meshes::Box({0.3f, 0.3f, 0.02f}), glm::translate(Mat4(1.f), Vec3(0.f, 0.f, -0.36f)), 1);  // faces -z
  MeshRenderer& look = AddMesh(tin, mesh, {paint, label});
  tin.Place().SetLocalPosition({0.f, 1.f, 3.f});  // 7.5 m ahead of the player
  game->AdvanceSeconds(0.3f);
  auto count = [](const Picture& p, auto wanted) {
    size_t n = 0;
    for (size_t i = 0; i < p.Pixels(); ++i) n += wanted(p.rgb[i * 3], p.rgb[i * 3 + 1], p.rgb[i * 3 + 2]);
    return n;
  };
  auto red = [](int r, int g, int b) { return r > 130 && g < 90 && b < 90; };
  auto blue = [](int r, int g, int b) { return b > 120 && r < 90 && b > g + 30; };
  const Picture model = Shoot(*game, folder.File("tin-model.png"));
  const int modelTriangles = renderer->LastStats().triangles;
  EXPECT_EQ(renderer->LastStats().cards, 0);

  look.cardDistance = 4.f;  // the camera looks along +z: the front faces it
  game->Advance(2);
  EXPECT_EQ(renderer->LastStats().cards, 1);
  const int own = int(mesh->submeshes[0].size() + mesh->submeshes[1].size()) / 3;
  EXPECT_EQ(renderer->LastStats().triangles, modelTriangles - own + 2) << "its own triangles give way to the card's two";
  const Picture card = Shoot(*game, folder.File("tin-card.png"));
  const size_t redModel = count(model, red), redCard = count(card, red), blueModel = count(model, blue), blueCard = count(card, blue);
  ASSERT_GT(redModel, 1000u);
  ASSERT_GT(blueModel, 300u);
  EXPECT_NEAR(double(redCard), double(redModel), 0.2 * double(redModel));
  EXPECT_NEAR(double(blueCard), double(blueModel), 0.25 * double(blueModel)) << "the label shows on the card";
  EXPECT_LT(ChangedShare(model, card), 0.01) << "nothing else changed";
}

// Figures of one jointed mesh (a post, and an arm turning on a joint of its own), drawn
// together, look just as the same shapes drawn by a renderer for each part; and the arm shows
// where its joint turns it.
TEST_F(RoomFramesTest, AJointedMeshDrawsEveryPartWhereItsJointPutsIt) {
  auto paint = [](const char* name, unsigned hex) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(Color::Hex(hex));
    return m;
  };
  const MaterialPtr red = paint("post red", 0xd8433b), blue = paint("arm blue", 0x2a6fd6);
  ModelBuilder figure, post, arm;
  for (ModelBuilder* b : {&figure, &post}) b->Add(Meshes::Box({0.3f, 1.2f, 0.3f}), red, {0.f, 0.6f, 0.f});
  figure.InPart(1);
  for (ModelBuilder* b : {&figure, &arm}) b->Add(Meshes::Box({0.7f, 0.15f, 0.15f}), blue, {0.35f, 0.f, 0.f});
  const ModelBuilder::Model jointed = figure.Build("figure"), postModel = post.Build("post"), armModel = arm.Build("arm");
  ASSERT_EQ(jointed.mesh->PartCount(), 2);

  std::vector<MeshRenderer*> together, apart;
  std::vector<SceneObject*> joints;
  for (int i = 0; i < 3; ++i) {  // in front of the player, who looks along +z from z -4.5
    SceneObject& root = game->GetEngine().Create("Figure");
    root.Place().SetLocalPosition({-1.3f + 1.3f * float(i), 0.3f, 0.f});
    SceneObject& joint = game->GetEngine().Create("Arm", &root);
    joint.Place().SetLocalPosition({0.15f, 1.f, 0.f});
    joint.Place().SetLocalEuler({0.f, 0.f, -35.f * float(i)});
    joints.push_back(&joint);
    SceneObject& whole = game->GetEngine().Create("Whole", &root);
    MeshRenderer& r = AddMesh(whole, jointed.mesh, jointed.materials);
    r.joints = {&joint.Place()};
    together.push_back(&r);
    apart.push_back(&AddMesh(root, postModel.mesh, postModel.materials));
    apart.push_back(&AddMesh(joint, armModel.mesh, armModel.materials));
  }
  auto show = [&](bool jointedLook) {
    for (MeshRenderer* r : together) r->SetEnabled(jointedLook);
    for (MeshRenderer* r : apart) r->SetEnabled(!jointedLook);
    game->Advance(2);
  };
  show(false);
  const Picture parts = Shoot(*game, folder.File("jointed-apart.png"));
  show(true);
  const Picture whole = Shoot(*game, folder.File("jointed-whole.png"));
  EXPECT_LT(ChangedShare(parts, whole), 0.001) << "every part stands where its own renderer would draw it";

  joints[1]->Place().SetLocalEuler({0.f, 0.f, 60.f});
  game->Advance(2);
  const Picture turned = Shoot(*game, folder.File("jointed-turned.png"));
  EXPECT_GT(ChangedShare(whole, turned), 0.002) << "the turned arm shows where its joint puts it";
}

// A HUD picture whose name nobody registered is drawn magenta, and its name is logged once
// however many frames show it; a registered picture beside it keeps its own colours, and one
// still being drawn shows the image's plain colour, unlogged, until it comes.
TEST_F(RoomFramesTest, APictureThatCannotBeFoundIsLoggedOnceByNameAndDrawnMagenta) {
  Pictures::Register("test/green", Texture::Solid(Color::Green()));
  Pictures::Expect("test/coming");
  SceneObject& canvasObject = game->GetEngine().Create("canvas");
  Canvas& canvas = canvasObject.Add<Canvas>();
  canvas.referenceResolution = {1280, 720};
  canvasObject.Add<UiRect>();
  struct Shown {
    const char* picture;
    Vec2 at;  // the image's centre, from the screen's centre
    Color color;
  };
  const Color blue = Color::Hex(0x2050e0);  // shows where no picture does
  const Shown shown[] = {{"test/no such picture", {-200.f, 0.f}, Color::White()},
                         {"test/green", {200.f, 0.f}, Color::White()},
                         {"test/coming", {0.f, 200.f}, blue}};
  for (const Shown& s : shown) {
    SceneObject& o = game->GetEngine().Create(s.picture, &canvasObject);
    o.Add<UiRect>().At(s.at, {120, 120});
    Image& image = o.Add<Image>();
    image.picture = s.picture;
    image.color = s.color;
  }
  const LogCapture log;
  game->Advance(2);
  const Picture shot = Shoot(*game, folder.File("missing-picture.png"));
  game->Advance(2);
  ASSERT_EQ(shot.width, 1280);

  auto magenta = [](const uint8_t* c) { return c[0] > 240 && c[1] < 15 && c[2] > 240; };
  auto green = [](const uint8_t* c) { return c[0] < 15 && c[1] > 240 && c[2] < 15; };
  auto tintedGreen = [](const uint8_t* c) { return c[0] < 10 && c[1] > 68 && c[1] < 92 && c[2] < 10; };  // times blue
  auto plainBlue = [](const uint8_t* c) { return c[0] > 20 && c[0] < 44 && c[1] > 68 && c[1] < 92 && c[2] > 210; };
  const Region missingBox{640 - 200 - 50, 360 - 50, 640 - 200 + 50, 360 + 50};
  const Region greenBox{640 + 200 - 50, 360 - 50, 640 + 200 + 50, 360 + 50};
  const Region comingBox{640 - 50, 160 - 50, 640 + 50, 160 + 50};
  EXPECT_GT(Share(shot, missingBox, magenta), 0.99) << "the missing picture shows as the magenta default";
  EXPECT_GT(Share(shot, greenBox, green), 0.99) << "a found picture draws as itself";
  EXPECT_GT(Share(shot, comingBox, plainBlue), 0.99) << "one still to come shows the plain colour";
  size_t named = 0;
  for (const LogCapture::Line& line : log.Lines()) {
    named += line.text.find("test/no such picture") != std::string::npos;
    EXPECT_EQ(line.text.find("test/green"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("test/coming"), std::string::npos) << line.text;
  }
  EXPECT_EQ(named, 1u) << "logged once by name over five frames";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'test/no such picture'"));

  Pictures::Register("test/coming", Texture::Solid(Color::Green()));
  EXPECT_GT(Share(Shoot(*game, folder.File("picture-came.png")), comingBox, tintedGreen), 0.99) << "it shows once it came";
}

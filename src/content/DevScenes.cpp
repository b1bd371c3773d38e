#include "content/DevScenes.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Procedural.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerController.h"
#include "player/ThirdPersonController.h"

namespace {
constexpr int kPlayerLayer = 8;

MaterialPtr Lit(const char* name, Color c, float gloss = 0.2f) {
  auto m = std::make_shared<Material>(name);
  m->SetColor(c);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

SceneObject& Shape(Scene& scene, const char* name, MeshPtr mesh, MaterialPtr material, Vec3 position, Vec3 euler = Vec3(0.f),
                   Vec3 scale = Vec3(1.f)) {
  SceneObject& o = scene.Create(name);
  o.Place().localPosition = position;
  o.Place().SetLocalEuler(euler);
  o.Place().localScale = scale;
  AddMesh(o, std::move(mesh), std::move(material));
  return o;
}

// A shape that also stands in the way: a box collider of the given size.
SceneObject& Solid(Scene& scene, const char* name, MeshPtr mesh, MaterialPtr material, Vec3 position, Vec3 size,
                   Vec3 euler = Vec3(0.f)) {
  SceneObject& o = Shape(scene, name, std::move(mesh), std::move(material), position, euler);
  o.Add<BoxCollider>().size = size;
  return o;
}

void Sun(Scene& scene, Vec3 euler, float intensity) {
  SceneObject& sun = scene.Create("Sun");
  sun.Place().SetLocalEuler(euler);
  Light& light = sun.Add<Light>();
  light.color = Color::Hex(0xfff1dc);
  light.intensity = intensity;
}

Camera& MainCamera(Scene& scene, Vec3 position, Vec3 euler) {
  SceneObject& cam = scene.Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.Place().localPosition = position;
  cam.Place().SetLocalEuler(euler);
  return cam.Add<Camera>();
}

// The player: feet at the placement, a person-sized capsule the triggers see, eyes at 1.6 m.
SceneObject& Player(Scene& scene, Vec3 feet, float yaw) {
  SceneObject& player = scene.Create("Player");
  player.SetTag("Player");
  player.SetLayer(kPlayerLayer);
  player.Place().localPosition = feet;
  player.Place().SetLocalEuler({0.f, yaw, 0.f});
  auto& capsule = player.Add<CapsuleCollider>();
  capsule.radius = 0.3f;
  capsule.height = 1.8f;
  capsule.center = {0.f, 0.9f, 0.f};
  player.Add<RigidBody>().isKinematic = true;
  player.Add<PlayerController>();
  SceneObject& eyes = scene.Create("PlayerCameraRoot", &player);
  eyes.Place().localPosition = {0.f, 1.6f, 0.f};
  auto& tpc = player.Add<ThirdPersonController>();
  tpc.CameraTarget = &eyes.Place();
  tpc.body.radius = 0.3f;
  tpc.body.height = 1.8f;
  tpc.body.mask = kAllLayers & ~LayerBit(kPlayerLayer);
  return player;
}

// A 12 m square room, 3 m high, open to the sky so the sun reaches in.
void BuildTestRoom(Scene& scene) {
  RenderSettings& rs = RenderSettings::Current();
  rs.ambientSky = Color::Hex(0x7d93b3);
  rs.ambientGround = Color::Hex(0x4a4238);
  rs.ambientIntensity = 0.65f;

  Sun(scene, {50.f, 35.f, 0.f}, 0.95f);
  auto floorMat = Lit("Floor", Color::White(), 0.1f);
  floorMat->SetMainTexture(Texture::Checker(256, 8, Color::Hex(0xd8d2c4), Color::Hex(0xb9b1a0), "floor tiles"));
  floorMat->SetTextureScale("_MainTex", Vec2(3.f));
  Solid(scene, "Floor", Meshes::Plane({12.f, 12.f}), floorMat, {0.f, 0.f, 0.f}, {12.f, 0.2f, 12.f})
      .Get<BoxCollider>()->center = {0.f, -0.1f, 0.f};

  auto wallMat = Lit("Wall", Color::Hex(0xe9e4da), 0.05f);
  const float h = 3.f, t = 0.2f, half = 6.f;
  const Vec3 northSouth{12.f + 2 * t, h, t}, eastWest{t, h, 12.f};
  Solid(scene, "Wall North", Meshes::Box(northSouth), wallMat, {0.f, h / 2, half + t / 2}, northSouth);
  Solid(scene, "Wall South", Meshes::Box(northSouth), wallMat, {0.f, h / 2, -half - t / 2}, northSouth);
  Solid(scene, "Wall East", Meshes::Box(eastWest), wallMat, {half + t / 2, h / 2, 0.f}, eastWest);
  Solid(scene, "Wall West", Meshes::Box(eastWest), wallMat, {-half - t / 2, h / 2, 0.f}, eastWest);

  Solid(scene, "Red Box", Meshes::Box(Vec3(1.f)), Lit("Red", Color::Hex(0xd8433b), 0.4f), {-2.f, 0.5f, 2.f}, Vec3(1.f),
        {0.f, 20.f, 0.f});
  Solid(scene, "Blue Box", Meshes::RoundedBox({1.2f, 0.8f, 0.8f}, 0.12f), Lit("Blue", Color::Hex(0x3a7bd5), 0.5f),
        {1.5f, 0.4f, 3.f}, {1.2f, 0.8f, 0.8f}, {0.f, -15.f, 0.f});
  auto& cylinder = Shape(scene, "Green Cylinder", Meshes::Cylinder(0.4f, 1.4f, 24), Lit("Green", Color::Hex(0x4caf50), 0.3f),
                         {2.5f, 0.7f, 0.5f})
                       .Add<CapsuleCollider>();
  cylinder.radius = 0.4f;
  cylinder.height = 1.4f;
  Shape(scene, "Yellow Sphere", Meshes::Sphere(0.45f, 24, 16), Lit("Yellow", Color::Hex(0xf2c230), 0.7f), {-0.5f, 0.45f, 4.f})
      .Add<SphereCollider>()
      .radius = 0.45f;
  auto& capsule = Shape(scene, "Purple Capsule", Meshes::Capsule(0.3f, 1.6f, 20, 6), Lit("Purple", Color::Hex(0x8e5bc8), 0.4f),
                        {-3.5f, 0.8f, -1.f})
                      .Add<CapsuleCollider>();
  capsule.radius = 0.3f;
  capsule.height = 1.6f;
  Solid(scene, "Tall Crate", Meshes::Box({0.8f, 2.f, 0.8f}), Lit("Orange", Color::Hex(0xe8883a), 0.2f), {4.f, 1.f, 4.f},
        {0.8f, 2.f, 0.8f});
  Solid(scene, "Step", Meshes::Box({1.5f, 0.2f, 1.f}), Lit("Grey", Color::Hex(0x9a9a9a), 0.1f), {-3.5f, 0.1f, 3.5f},
        {1.5f, 0.2f, 1.f});

  SceneObject& player = Player(scene, {0.f, 0.f, -4.5f}, 0.f);
  Camera& camera = MainCamera(scene, {0.f, 1.6f, -4.5f}, {0.f, 0.f, 0.f});
  camera.followTarget = player.Get<ThirdPersonController>()->CameraTarget;
}
}  // namespace

void DevScenes::Register() { Engine::RegisterScene(TestRoom, "TestRoom", BuildTestRoom); }

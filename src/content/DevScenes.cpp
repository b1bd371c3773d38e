#include "content/DevScenes.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Procedural.h"

namespace {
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

void Sun(Scene& scene, Vec3 euler, float intensity) {
  SceneObject& sun = scene.Create("Sun");
  sun.Place().SetLocalEuler(euler);
  Light& light = sun.Add<Light>();
  light.color = Color::Hex(0xfff1dc);
  light.intensity = intensity;
}

SceneObject& MainCamera(Scene& scene, Vec3 position, Vec3 euler) {
  SceneObject& cam = scene.Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.Place().localPosition = position;
  cam.Place().SetLocalEuler(euler);
  cam.Add<Camera>();
  return cam;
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
  Shape(scene, "Floor", Meshes::Plane({12.f, 12.f}), floorMat, {0.f, 0.f, 0.f});

  auto wallMat = Lit("Wall", Color::Hex(0xe9e4da), 0.05f);
  const float h = 3.f, t = 0.2f, half = 6.f;
  Shape(scene, "Wall North", Meshes::Box({12.f + 2 * t, h, t}), wallMat, {0.f, h / 2, half + t / 2});
  Shape(scene, "Wall South", Meshes::Box({12.f + 2 * t, h, t}), wallMat, {0.f, h / 2, -half - t / 2});
  Shape(scene, "Wall East", Meshes::Box({t, h, 12.f}), wallMat, {half + t / 2, h / 2, 0.f});
  Shape(scene, "Wall West", Meshes::Box({t, h, 12.f}), wallMat, {-half - t / 2, h / 2, 0.f});

  Shape(scene, "Red Box", Meshes::Box(Vec3(1.f)), Lit("Red", Color::Hex(0xd8433b), 0.4f), {-2.f, 0.5f, 2.f}, {0.f, 20.f, 0.f});
  Shape(scene, "Blue Box", Meshes::RoundedBox({1.2f, 0.8f, 0.8f}, 0.12f), Lit("Blue", Color::Hex(0x3a7bd5), 0.5f),
        {1.5f, 0.4f, 3.f}, {0.f, -15.f, 0.f});
  Shape(scene, "Green Cylinder", Meshes::Cylinder(0.4f, 1.4f, 24), Lit("Green", Color::Hex(0x4caf50), 0.3f), {2.5f, 0.7f, 0.5f});
  Shape(scene, "Yellow Sphere", Meshes::Sphere(0.45f, 24, 16), Lit("Yellow", Color::Hex(0xf2c230), 0.7f), {-0.5f, 0.45f, 4.f});
  Shape(scene, "Purple Capsule", Meshes::Capsule(0.3f, 1.6f, 20, 6), Lit("Purple", Color::Hex(0x8e5bc8), 0.4f),
        {-3.5f, 0.8f, -1.f});
  Shape(scene, "Tall Crate", Meshes::Box({0.8f, 2.f, 0.8f}), Lit("Orange", Color::Hex(0xe8883a), 0.2f), {4.f, 1.f, 4.f});

  MainCamera(scene, {0.f, 1.6f, -4.5f}, {8.f, 0.f, 0.f});
}
}  // namespace

void DevScenes::Register() { Engine::RegisterScene(TestRoom, "TestRoom", BuildTestRoom); }

#include "content/StoreSky.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/Looks.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/Painter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Procedural.h"
#include "world/DayLight.h"
#include "world/EnvironmentManager.h"
#include "world/Weather.h"

namespace {
// where it rains: the street in front of the shop, up to its front wall
constexpr float kFromX = -30.f, kToX = 30.f, kFromZ = -34.f, kToZ = -7.5f;
constexpr float kFall = 12.f;  // metres of fall shown

// the same scatter on every run, apart from the game's own randomness
struct Scatter {
  uint32_t state;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(state >> 8) / float(1u << 24);
  }
};

// Crossed pairs of thin upright quads, seen from every side: rain streaks or snow flakes,
// scattered over the street twice as high as the fall they show.
MeshPtr Crossed(const std::string& name, int count, float width, float height, uint32_t seed) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  std::vector<uint32_t> tris;
  std::vector<Vec2> uv;
  Scatter r{seed};
  for (int i = 0; i < count; ++i) {
    const Vec3 c{r.Next(kFromX, kToX), r.Next(0.f, 2.f * kFall), r.Next(kFromZ, kToZ)};
    for (int side = 0; side < 2; ++side) {
      const Vec3 across = side == 0 ? Vec3(width * 0.5f, 0.f, 0.f) : Vec3(0.f, 0.f, width * 0.5f);
      const uint32_t at = uint32_t(mesh->positions.size());
      mesh->positions.insert(mesh->positions.end(), {c - across, c - across + Vec3(0.f, height, 0.f), c + across + Vec3(0.f, height, 0.f), c + across});
      const Vec3 n = side == 0 ? Vec3(0.f, 0.f, -1.f) : Vec3(-1.f, 0.f, 0.f);
      mesh->normals.insert(mesh->normals.end(), {n, n, n, n});
      uv.insert(uv.end(), {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}});
      tris.insert(tris.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
    }
  }
  mesh->SetUVs(0, uv);
  mesh->AddSubmesh(std::move(tris));
  mesh->RecalculateBounds();
  return mesh;
}

SceneObject& Fall(Scene& s, SceneObject& parent, const char* name, MeshPtr mesh, const Color& color, TexturePtr look = nullptr) {
  SceneObject& o = s.Create(name, &parent);
  MaterialPtr m = std::make_shared<Material>(std::string(name) + " streaks", Shader::Unlit);
  m->SetColor(color);
  if (look) m->SetMainTexture(std::move(look));
  m->SetRenderMode(RenderMode::Transparent);
  m->doubleSided = true;
  MeshRenderer& r = AddMesh(o, std::move(mesh), m);
  r.castShadows = false;
  r.receiveShadows = false;
  o.SetActive(false);
  return o;
}

// A few flat puffs of cloud high over the street and beyond it, lit by the sky.
SceneObject& Clouds(Scene& s, SceneObject& parent) {
  SceneObject& clouds = s.Create("Clouds", &parent);
  const MaterialPtr grey = Looks::Lit("cloud", Color::Hex(0xe4e8ec), 0.f);
  const MeshPtr puff = Meshes::Sphere(1.f, 12, 6);
  Scatter r{17u};
  for (int i = 0; i < 14; ++i) {
    SceneObject& o = s.Create("Cloud" + std::to_string(i), &clouds);
    o.Place().SetLocalPosition({r.Next(-90.f, 90.f), r.Next(34.f, 48.f), r.Next(-120.f, 40.f)});
    o.Place().SetLocalScale({r.Next(14.f, 26.f), r.Next(2.5f, 4.f), r.Next(8.f, 14.f)});
    MeshRenderer& m = AddMesh(o, puff, grey);
    m.castShadows = false;
  }
  clouds.SetActive(false);
  return clouds;
}
}  // namespace

void BuildStoreSky(Scene& s, EnvironmentManager& clock) {
  SceneObject& sky = s.Create("Sky");

  // ---- light over the day
  DayLight& light = sky.Add<DayLight>();
  light.clock = &clock;
  light.day = {};  // the street's daylight, as the store was first lit
  light.dawn = {.skyTop = Color::Hex(0x4b62a8), .skyHorizon = Color::Hex(0xf3b58a), .fog = Color::Hex(0xe0b9a2),
                .ambientSky = Color::Hex(0xa9acc8), .ambientGround = Color::Hex(0x6e6058), .ambientIntensity = 0.6f};
  light.dusk = {.skyTop = Color::Hex(0x34407e), .skyHorizon = Color::Hex(0xf08c5a), .fog = Color::Hex(0xc99483),
                .ambientSky = Color::Hex(0xa595b4), .ambientGround = Color::Hex(0x60504a), .ambientIntensity = 0.58f};
  light.night = {.skyTop = Color::Hex(0x070b1e), .skyHorizon = Color::Hex(0x1b2444), .fog = Color::Hex(0x151c36),
                 .ambientSky = Color::Hex(0x4a5a88), .ambientGround = Color::Hex(0x2a2622), .ambientIntensity = 0.42f};
  // the store's ceiling lights brighten at night; the street lamps' heads glow (found by their
  // material: the street joins its still parts into one mesh per material)
  for (const auto& o : s.Objects()) {
    if (Light* l = o->Get<Light>(); l && l->type == LightType::Point) {
      l->range = 11.f;  // at night they light the store to its windows
      light.storeLights.push_back(l);
    }
    if (MeshRenderer* r = o->Get<MeshRenderer>())
      for (const MaterialPtr& m : r->materials)
        if (m && m->name == "lamp" && std::find(light.nightGlows.begin(), light.nightGlows.end(), m) == light.nightGlows.end())
          light.nightGlows.push_back(m);
  }

  // ---- weather over the street
  Weather& weather = sky.Add<Weather>();
  weather.clock = &clock;
  weather.fallHeight = kFall;
  weather.Clouds = &Clouds(s, sky);
  weather.Rain = &Fall(s, sky, "Rain", Crossed("rain", 8000, 0.02f, 0.45f, 5u), Color::Hex(0xc8d8ea, 0.45f));
  weather.Snow = &Fall(s, sky, "Snow", Crossed("snow", 6000, 0.07f, 0.07f, 9u), Color::Hex(0xffffff, 0.95f),
                       Looks::Paint("snow flake", 16, 16, [](Painter& p) {
                         p.Fill(Color::Hex(0xffffff, 0.f));
                         p.Circle({8.f, 8.f}, 6.f, Color::White());  // round, with a soft rim
                       }));
}

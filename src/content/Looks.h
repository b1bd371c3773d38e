#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Procedural.h"
#include "platform/render/Texture.h"

class Painter;

// Small helpers every model maker of the store shares: materials, pictures painted in code and
// a model builder that turns its whole model about the vertical axis.
namespace Looks {
MaterialPtr Lit(const std::string& name, const Color& c, float gloss = 0.2f);
MaterialPtr Textured(const std::string& name, TexturePtr picture, float gloss = 0.2f, const Color& tint = Color::White());
MaterialPtr Glass(const std::string& name, const Color& c, float gloss = 0.8f);  // see-through
MaterialPtr Glowing(const std::string& name, const Color& c, const Color& glow);
// A picture repeated `repeat` times across the surface (floors, walls, roads).
MaterialPtr Tiled(const std::string& name, TexturePtr picture, Vec2 repeat, float gloss);

// A picture of w x h pixels painted by `paint`, clamped at its edges.
TexturePtr Paint(const std::string& name, int w, int h, const std::function<void(Painter&)>& paint);

// A ModelBuilder whose parts are all turned by `yaw` degrees about y around the model's origin.
class Turned {
 public:
  explicit Turned(float yaw) : m_yaw(yaw), m_turn(Math::FromEuler({0.f, yaw, 0.f})) {}
  Turned& Add(const MeshPtr& part, MaterialPtr material, const Vec3& position = Vec3(0.f), const Vec3& euler = Vec3(0.f),
              const Vec3& scale = Vec3(1.f));
  ModelBuilder::Model Build(std::string name) const { return m_builder.Build(std::move(name)); }

 private:
  float m_yaw;
  Quat m_turn;
  ModelBuilder m_builder;
};

// A flat picture facing -z (a label, a sign, a screen): x by y, centred on the origin.
MeshPtr Card(Vec2 size);
}  // namespace Looks

/*
 * Makes materials in layers, Lit setting colour and gloss and the others adding a picture,
 * transparency, repetition or glow to what it returns. Paint makes pictures for them, while Turned
 * and Card help with the shapes.
 */
#include "content/Looks.h"

#include "platform/render/Painter.h"

namespace Looks {
MaterialPtr Lit(const std::string& name, const Color& c, float gloss) {
  auto m = std::make_shared<Material>(name);
  m->SetColor(c);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

MaterialPtr Textured(const std::string& name, TexturePtr picture, float gloss, const Color& tint) {
  MaterialPtr m = Lit(name, tint, gloss);
  m->SetMainTexture(std::move(picture));
  return m;
}

MaterialPtr Glass(const std::string& name, const Color& c, float gloss) {
  MaterialPtr m = Lit(name, c, gloss);
  m->SetRenderMode(RenderMode::Transparent);
  return m;
}

MaterialPtr Tiled(const std::string& name, TexturePtr picture, Vec2 repeat, float gloss) {
  MaterialPtr m = Textured(name, std::move(picture), gloss);
  // The wrap mode belongs to the texture, so any other material sharing this picture repeats it
  // too. The picture must not be null.
  m->GetTexture("_MainTex")->wrap = Texture::Wrap::Repeat;
  m->SetTextureScale("_MainTex", repeat);
  return m;
}

MaterialPtr Glowing(const std::string& name, const Color& c, const Color& glow) {
  MaterialPtr m = Lit(name, c, 0.1f);
  m->SetColor("_EmissionColor", glow);
  return m;
}

// The callback runs before this returns, so it may capture the caller's locals by reference.
TexturePtr Paint(const std::string& name, int w, int h, const std::function<void(Painter&)>& paint) {
  auto t = std::make_shared<Texture>(w, h, name);
  t->wrap = Texture::Wrap::Clamp;
  Painter p(*t);
  paint(p);
  p.Done();
  return t;
}

// The position is turned about the origin as well: with a yaw of 180 a part at x 1 lands at x -1.
// Scale stays in the part's own axes.
Turned& Turned::Add(const MeshPtr& part, MaterialPtr material, const Vec3& position, const Vec3& euler, const Vec3& scale) {
  // Ry(yaw) * Ry(y) * Rx(x) * Rz(z) is the part's own rotation with the yaw added
  m_builder.Add(part, std::move(material), m_turn * position, euler + Vec3(0.f, m_yaw, 0.f), scale);
  return *this;
}

MeshPtr Card(Vec2 size) {
  // the plane faces up with its v along +z; tipped back it faces -z with v upwards
  auto plane = Meshes::Plane(size);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Card";
  mesh->Append(*plane, glm::mat4_cast(Math::FromEuler({-90.f, 0.f, 0.f})), 0);
  return mesh;
}
}  // namespace Looks

/*
 * Stores a material's named properties in one list per value type, reached through put and find. A
 * getter adds nothing: it returns a default for an absent name, and the Has methods tell the two
 * cases apart. New and cloned materials draw their ids from one counter.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace {
std::atomic<uint64_t> g_nextMaterialId{1};
}

Material::Material(std::string name, Shader shader) : name(std::move(name)), shader(shader), m_id(g_nextMaterialId++) {
  // Puts masks at 3100 and fills at 3110, so in queue order a mask marks the stencil before a fill
  // tests it; both also count as Transparent().
  if (shader == Shader::OutlineMask) renderQueue = RenderQueue::Transparent + 100;
  if (shader == Shader::OutlineFill) renderQueue = RenderQueue::Transparent + 110;
}

// The pointer leads into the list and may dangle once put adds an entry; the getters copy the
// value out at once.
template <class T>
const T* Material::find(const std::vector<Prop<T>>& list, std::string_view key) {
  for (const auto& p : list)
    if (p.key == key) return &p.value;
  return nullptr;
}

template <class T>
void Material::put(std::vector<Prop<T>>& list, std::string_view key, T value) {
  for (auto& p : list)
    if (p.key == key) {
      p.value = std::move(value);
      return;
    }
  list.push_back({std::string(key), std::move(value)});
}

void Material::SetColor(std::string_view p, const Color& c) { put(m_colors, p, c); }
Color Material::GetColor(std::string_view p) const {
  const Color* c = find(m_colors, p);
  return c ? *c : Color::White();
}
bool Material::HasColor(std::string_view p) const { return find(m_colors, p) != nullptr; }

void Material::SetFloat(std::string_view p, float v) { put(m_floats, p, v); }
float Material::GetFloat(std::string_view p) const {
  const float* v = find(m_floats, p);
  return v ? *v : 0.f;
}
bool Material::HasFloat(std::string_view p) const { return find(m_floats, p) != nullptr; }

void Material::SetTexture(std::string_view p, TexturePtr t) { put(m_textures, p, std::move(t)); }
TexturePtr Material::GetTexture(std::string_view p) const {
  const TexturePtr* t = find(m_textures, p);
  return t ? *t : nullptr;
}

void Material::SetTextureOffset(std::string_view p, Vec2 o) { put(m_offsets, p, o); }
Vec2 Material::GetTextureOffset(std::string_view p) const {
  const Vec2* o = find(m_offsets, p);
  return o ? *o : Vec2(0.f);
}
void Material::SetTextureScale(std::string_view p, Vec2 s) { put(m_scales, p, s); }
Vec2 Material::GetTextureScale(std::string_view p) const {
  const Vec2* s = find(m_scales, p);
  return s ? *s : Vec2(1.f);
}

bool Material::HasProperty(std::string_view p) const {
  return find(m_colors, p) || find(m_floats, p) || find(m_textures, p) || find(m_offsets, p) || find(m_scales, p);
}

// Moves the queue only when it is on the wrong side of 3000: going transparent lifts 2000 to 3000
// but leaves 3110, and going opaque drops 3000 to 2000 but leaves 2500.
void Material::SetRenderMode(RenderMode mode) {
  m_mode = mode;
  if (mode == RenderMode::Transparent && renderQueue < RenderQueue::Transparent) renderQueue = RenderQueue::Transparent;
  if (mode == RenderMode::Opaque && renderQueue >= RenderQueue::Transparent) renderQueue = RenderQueue::Geometry;
}

std::shared_ptr<Material> Material::Clone(std::string newName) const {
  auto m = std::make_shared<Material>(*this);
  // The copy carried the id over, so the clone needs a fresh one; its textures stay shared with
  // the original.
  m->m_id = g_nextMaterialId++;
  if (!newName.empty()) m->name = std::move(newName);
  return m;
}

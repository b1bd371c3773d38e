#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

// How a material's surface is shaded.
//   Lit          sun with shadows, sky/ground ambient, fog. Reads "_Color", "_MainTex" (with its
//                offset and scale), "_EmissionColor", "_Glossiness" (0..1 highlight).
//   Unlit        "_Color" times "_MainTex", with fog.
//   OutlineMask  marks the covered pixels in the stencil, draws no colour. Reads "_ZTest".
//   OutlineFill  the mesh pushed outwards along the smoothed normals of texture channel 3 by
//                "_OutlineWidth" pixels, drawn in "_OutlineColor" where the mask is not.
//                Reads "_ZTest".
// "_ZTest" is a depth-comparison code: 2 less, 3 equal, 4 less or equal (the default),
// 5 greater, 6 not equal, 7 greater or equal, 8 always.
enum class Shader : uint8_t { Lit, Unlit, OutlineMask, OutlineFill };

enum class RenderMode : uint8_t { Opaque, Transparent };

namespace RenderQueue {
inline constexpr int Geometry = 2000;
inline constexpr int Transparent = 3000;  // and above: blended, drawn back to front
}  // namespace RenderQueue

// A surface description: a shader and its named properties. Shared by the renderers that use
// it (std::shared_ptr); Clone() makes a copy one renderer may change alone.
class Material {
 public:
  explicit Material(std::string name = "material", Shader shader = Shader::Lit);

  std::string name;
  Shader shader;
  int renderQueue = RenderQueue::Geometry;  // draw order, lowest first
  bool doubleSided = false;                 // back faces drawn too

  // named properties (absent: colours read white, floats 0, textures none, offsets 0, scales 1)
  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;
  bool HasFloat(std::string_view property) const;
  void SetTexture(std::string_view property, TexturePtr texture);
  TexturePtr GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vec2 scale);
  Vec2 GetTextureScale(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // the main colour and picture ("_Color", "_MainTex")
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
  Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vec2 o) { SetTextureOffset("_MainTex", o); }

  // blending: Transparent also moves the material to the transparent queue
  void SetRenderMode(RenderMode mode);
  RenderMode GetRenderMode() const { return m_mode; }
  bool Transparent() const { return m_mode == RenderMode::Transparent || renderQueue >= RenderQueue::Transparent; }

  std::shared_ptr<Material> Clone(std::string newName = {}) const;  // same properties, new identity
  uint64_t Id() const { return m_id; }

 private:
  template <class T> struct Prop { std::string key; T value; };
  template <class T> static const T* find(const std::vector<Prop<T>>& list, std::string_view key);
  template <class T> static void put(std::vector<Prop<T>>& list, std::string_view key, T value);

  RenderMode m_mode = RenderMode::Opaque;
  std::vector<Prop<Color>> m_colors;
  std::vector<Prop<float>> m_floats;
  std::vector<Prop<TexturePtr>> m_textures;
  std::vector<Prop<Vec2>> m_offsets, m_scales;
  uint64_t m_id;
};

using MaterialPtr = std::shared_ptr<Material>;

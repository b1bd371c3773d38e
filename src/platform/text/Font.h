#pragma once
// Text for the HUD: a TrueType font baked once into a signed-distance-field atlas, so one
// texture draws sharp text at every size. Layout produces glyph quads in canvas units.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

struct GlyphQuad {
  Rect box;                  // where to draw, canvas units (bottom-left origin)
  Vec2 uvMin, uvMax;         // atlas coordinates, uvMin at the box's bottom-left
};

class Font {
 public:
  // Loads and bakes a font file; nullptr (with a log line) when it cannot be read.
  static std::unique_ptr<Font> Load(const std::string& path);
  // The game's fonts: DejaVu Sans (regular or bold), found in the usual system folders.
  static Font* Default(bool bold = false);

  int AtlasWidth() const { return m_atlasW; }
  int AtlasHeight() const { return m_atlasH; }
  const std::vector<uint8_t>& Atlas() const { return m_atlas; }  // one byte per texel: distance
  float DistanceRange() const;  // atlas texels over which the edge fades (for the shader)
  uint64_t Version() const { return m_version; }

  float Measure(std::string_view utf8, float size) const;  // advance width, canvas units
  float LineHeight(float size) const;
  // Lays out text inside a rect: lines broken at '\n' and wrapped at spaces when wrap is set;
  // vertically centred.
  std::vector<GlyphQuad> Layout(std::string_view utf8, const Rect& rect, float size, TextAlign align,
                                bool wrap = true) const;

 private:
  struct Glyph {
    uint32_t codepoint = 0;
    float advance = 0, xoff = 0, yoff = 0, w = 0, h = 0;  // in baked pixels
    int ax = 0, ay = 0;                                    // atlas position
    bool present = false;
  };
  const Glyph* glyph(uint32_t cp) const;
  std::vector<std::string> lines(std::string_view text, float maxWidth, float size, bool wrap) const;

  std::vector<Glyph> m_glyphs;  // indexed by codepoint - 32, up to U+00FF
  std::vector<uint8_t> m_atlas;
  int m_atlasW = 0, m_atlasH = 0;
  float m_bakeSize = 48.f;
  float m_ascent = 0, m_descent = 0, m_lineGap = 0;  // baked pixels
  uint64_t m_version = 1;
};

// UTF-8 → code points (invalid bytes become '?').
std::vector<uint32_t> DecodeUtf8(std::string_view text);

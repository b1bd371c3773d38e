/*
 * Turns a TrueType file into an atlas of signed distance fields and sets UTF-8 text from it as
 * textured quads. Load bakes and packs the glyphs once, at one bake size. Measure, LineHeight and
 * Layout then work on those stored metrics and scale them by size / m_bakeSize, so one atlas
 * serves text of any size. Layout breaks the text with lines, which relies on Measure, and both
 * walk decoded code points through glyph, so measured widths match the pen's advance.
 */
#include "platform/text/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/Log.h"

namespace {
constexpr uint32_t kFirst = 32, kLast = 0xFF;
constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
// The field is 128 on the outline and loses 128/6, about 21.3, per pixel outwards, so it reaches 0
// just at the padding's rim: 3 pixels out it is 64.
constexpr float kDistScale = 128.f / kPadding;
}  // namespace

// The lead byte gives the number n of continuation bytes, -1 when it cannot start a sequence. C3
// A9 has n = 1: C3 & 1F = 3, then (3 << 6) | 29 = E9. A bad or cut-off sequence yields '?'.
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = uint8_t(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || i + size_t(n) >= s.size() + (n == 0 ? 1 : 0)) {
      out.push_back('?');
      ++i;
      continue;
    }
    uint32_t cp = n == 0 ? c : (c & (0x3F >> n));
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      const auto cc = uint8_t(s[i + size_t(k)]);
      if ((cc >> 6) != 2) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : '?');
    // After a bad sequence only its lead byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? size_t(n) + 1 : 1;
  }
  return out;
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Font not found: " + path);
    return nullptr;
  }
  // stbtt_fontinfo points into these bytes, so they must outlive every stbtt call below; the
  // finished font keeps only copied metrics and pixels.
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log::Error("Font could not be read: " + path);
    return nullptr;
  }
  auto font = std::unique_ptr<Font>(new Font());
  const float scale = stbtt_ScaleForPixelHeight(&info, font->m_bakeSize);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  font->m_ascent = float(ascent) * scale;
  font->m_descent = float(descent) * scale;
  font->m_lineGap = float(gap) * scale;

  // bake each glyph's distance field, then shelf-pack them into a square-ish atlas
  struct Baked { uint32_t cp; unsigned char* pixels; int w, h, xoff, yoff; };
  std::vector<Baked> baked;
  font->m_glyphs.resize(kLast - kFirst + 1);
  for (uint32_t cp = kFirst; cp <= kLast; ++cp) {
    if (cp >= 0x7F && cp < 0xA0) continue;  // control characters
    // Index 0 means the font lacks the character. The space is kept regardless, because its
    // advance is needed even without a picture.
    if (stbtt_FindGlyphIndex(&info, int(cp)) == 0 && cp != ' ') continue;
    Glyph& g = font->m_glyphs[cp - kFirst];
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&info, int(cp), &adv, &lsb);
    g.codepoint = cp;
    g.advance = float(adv) * scale;
    g.present = true;
    int w = 0, h = 0, xo = 0, yo = 0;
    unsigned char* px = stbtt_GetCodepointSDF(&info, scale, int(cp), kPadding, kOnEdge, kDistScale, &w, &h, &xo, &yo);
    if (px) baked.push_back({cp, px, w, h, xo, yo});
  }
  const int atlasW = 1024;
  int x = 1, y = 1, rowH = 0;
  for (Baked& b : baked) {
    // Starts a new shelf below the tallest glyph of the current one. The one-pixel gaps keep
    // texture filtering from picking up a neighbour.
    if (x + b.w + 1 > atlasW) { x = 1; y += rowH + 1; rowH = 0; }
    Glyph& g = font->m_glyphs[b.cp - kFirst];
    g.ax = x; g.ay = y; g.w = float(b.w); g.h = float(b.h); g.xoff = float(b.xoff); g.yoff = float(b.yoff);
    x += b.w + 1;
    rowH = std::max(rowH, b.h);
  }
  // The height is known only once all glyphs are placed, hence the separate copying pass below. It
  // grows to a power of two: 141 rows needed give 256.
  int atlasH = 1;
  while (atlasH < y + rowH + 1) atlasH *= 2;
  font->m_atlasW = atlasW;
  font->m_atlasH = atlasH;
  font->m_atlas.assign(size_t(atlasW) * size_t(atlasH), 0);
  for (Baked& b : baked) {
    const Glyph& g = font->m_glyphs[b.cp - kFirst];
    for (int r = 0; r < b.h; ++r)
      std::copy_n(b.pixels + r * b.w, b.w, font->m_atlas.begin() + long((g.ay + r) * atlasW + g.ax));
    stbtt_FreeSDF(b.pixels, nullptr);
  }
  return font;
}

// Each weight is loaded on first use and stays owned by the static map, so callers must not delete
// the pointer. A failed load leaves the slot empty and the next call tries again.
Font* Font::Default(bool bold) {
  static std::map<bool, std::unique_ptr<Font>> fonts;
  auto& slot = fonts[bold];
  if (!slot) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"}) {
      std::ifstream probe(std::string(dir) + file);
      if (probe) { slot = Load(std::string(dir) + file); break; }
    }
    if (!slot) Log::Error(std::string("The game's font ") + file + " is missing (install fonts-dejavu-core)");
  }
  return slot.get();
}

float Font::DistanceRange() const { return float(kPadding); }

// Code points outside 32..255 or absent from the font fall back to '?'; null comes back only when
// the font has no '?' either.
const Font::Glyph* Font::glyph(uint32_t cp) const {
  if (cp < kFirst || cp > kLast || !m_glyphs[cp - kFirst].present) cp = '?';
  const Glyph& g = m_glyphs[cp - kFirst];
  return g.present ? &g : nullptr;
}

// m_descent is negative below the baseline, so subtracting it adds to the height.
float Font::LineHeight(float size) const { return (m_ascent - m_descent + m_lineGap) * size / m_bakeSize; }

float Font::Measure(std::string_view text, float size) const {
  float w = 0.f;
  for (uint32_t cp : DecodeUtf8(text))
    if (const Glyph* g = glyph(cp)) w += g->advance;
  return w * size / m_bakeSize;
}

std::vector<std::string> Font::lines(std::string_view text, float maxWidth, float size, bool wrap) const {
  std::vector<std::string> out;
  size_t start = 0;
  // The <= makes empty text give one empty line, and a trailing newline one more.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(start, end - start);
    if (!wrap || Measure(para, size) <= maxWidth) {
      out.emplace_back(para);
    } else {  // greedy word wrap
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string_view::npos) sp = para.size();
        std::string word(para.substr(i, sp - i));
        std::string candidate = line.empty() ? word : line + " " + word;
        // A word wider than maxWidth is not split: it gets a line to itself and overflows.
        if (!line.empty() && Measure(candidate, size) > maxWidth) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        i = sp + 1;
      }
      out.push_back(line);
    }
    start = end + 1;
  }
  return out;
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, const Rect& rect, float size, TextAlign align, bool wrap) const {
  std::vector<GlyphQuad> quads;
  if (size <= 0.f) return quads;
  const float k = size / m_bakeSize;
  const std::vector<std::string> ls = lines(text, rect.width, size, wrap);
  const float lineH = LineHeight(size);
  const float blockH = lineH * float(ls.size());
  // Centres the block vertically with y up: height 100 at y 0 and two lines of 20 put the top at
  // 70; an ascent of 15 puts the first baseline at 55, the next at 35.
  float baseline = rect.y + rect.height * 0.5f + blockH * 0.5f - m_ascent * k;  // first line
  for (const std::string& line : ls) {
    const float w = Measure(line, size);
    float pen = align == TextAlign::Left ? rect.x : align == TextAlign::Right ? rect.x + rect.width - w
                                                                              : rect.x + (rect.width - w) * 0.5f;
    for (uint32_t cp : DecodeUtf8(line)) {
      const Glyph* g = glyph(cp);
      if (!g) continue;
      if (g->w > 0) {
        // stb offsets are y-down from the baseline; canvas is y-up
        GlyphQuad q;
        q.box = {pen + g->xoff * k, baseline - (g->yoff + g->h) * k, g->w * k, g->h * k};
        // Atlas rows run downwards, so the box's lower edge takes the larger row, ay + h.
        q.uvMin = {float(g->ax) / float(m_atlasW), float(g->ay + g->h) / float(m_atlasH)};
        q.uvMax = {float(g->ax + g->w) / float(m_atlasW), float(g->ay) / float(m_atlasH)};
        quads.push_back(q);
      }
      pen += g->advance * k;
    }
    baseline -= lineH;
  }
  return quads;
}

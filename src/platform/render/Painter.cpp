/*
 * Rasterises shapes and text into a texture's RGBA bytes. Each shape works out a bounding box and
 * a coverage function, usually from the signed distance to its outline. shade walks the part of
 * the box inside the picture, asks for the coverage at each pixel's centre and passes positive
 * results to blend, which composites the colour over the pixel. Text takes the same route with
 * glyph quads and the font's distance atlas, while Gradient is a stack of one-pixel Rects.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Font.h"

namespace {
// Takes a distance in pixels, negative inside the shape, and fades over one pixel across the
// outline: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.f, 1.f); }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping t to the segment makes points beyond an end measure to that end, which gives Line its
  // round caps. When a equals b the length is zero, and t = 0 avoids dividing by it.
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}
}  // namespace

void Painter::blend(int x, int y, const Color& c, float alpha) {
  if (x < 0 || y < 0 || x >= m_t.Width() || y >= m_t.Height()) return;
  const float a = std::clamp(c.a * alpha, 0.f, 1.f);
  if (a <= 0.f) return;
  uint8_t* px = &m_t.Pixels()[(size_t(y) * size_t(m_t.Width()) + size_t(x)) * 4];
  const float dstA = px[3] / 255.f;
  // Colours are stored without alpha multiplied in, so the weighted sum below is divided by the
  // resulting alpha. Half coverage over a clear pixel gives outA 0.5 and the full source colour,
  // not a darkened one.
  const float outA = a + dstA * (1.f - a);
  const float src[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    const float d = px[i] / 255.f;
    const float v = outA > 0.f ? (src[i] * a + d * dstA * (1.f - a)) / outA : 0.f;
    px[i] = uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
  }
  px[3] = uint8_t(std::lround(outA * 255.f));
}

template <class F>
void Painter::shade(float x0, float y0, float x1, float y1, const Color& c, F&& coverage) {
  // The box grows to whole pixels and is then clipped to the picture, with the far edges
  // exclusive: 1.2 to 3.5 visits pixels 1, 2 and 3. Callers whose edge fades outwards pad their
  // box by a pixel so the fade is not cut off.
  const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  const int ix1 = std::min(m_t.Width(), int(std::ceil(x1))), iy1 = std::min(m_t.Height(), int(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float cov = coverage(Vec2(float(x) + 0.5f, float(y) + 0.5f));
      if (cov > 0.f) blend(x, y, c, cov);
    }
}

void Painter::Fill(const Color& c) { m_t.Fill(c); }

void Painter::Rect(float x, float y, float w, float h, const Color& c) {
  shade(x, y, x + w, y + h, c, [&](Vec2 p) {
    // Measures from the pixel's centre to the nearer side. With the left side at 2.25, pixel 2
    // (centre 2.5) gets 0.25 + 0.5 = 0.75; sides on whole pixels come out sharp.
    const float cx = std::clamp(std::min(p.x - x, x + w - p.x) + 0.5f, 0.f, 1.f);
    const float cy = std::clamp(std::min(p.y - y, y + h - p.y) + 0.5f, 0.f, 1.f);
    return cx * cy;
  });
}

void Painter::RoundRect(float x, float y, float w, float h, float radius, const Color& c) {
  // The radius stops at half the shorter side, so a 40 x 10 box asked for radius 8 gets 5 and its
  // ends become half circles.
  const float r = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
  const Vec2 centre{x + w * 0.5f, y + h * 0.5f}, half{w * 0.5f - r, h * 0.5f - r};
  shade(x - 1, y - 1, x + w + 1, y + h + 1, c, [&](Vec2 p) {
    const Vec2 q = glm::abs(p - centre) - half;
    // Distance to the inner box that is left when the radius is taken off each side, less the
    // radius. The first term counts outside that box, the second (negative) inside it.
    const float d = glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
    return Coverage(d);
  });
}

void Painter::Ellipse(Vec2 centre, Vec2 radii, const Color& c) {
  // The radii are divisors below.
  if (radii.x <= 0.f || radii.y <= 0.f) return;
  shade(centre.x - radii.x - 1, centre.y - radii.y - 1, centre.x + radii.x + 1, centre.y + radii.y + 1, c, [&](Vec2 p) {
    const Vec2 q = (p - centre) / radii;
    const float k = glm::length(q);
    // distance in pixels, near enough for the edge's anti-aliasing
    const float d = (k - 1.f) * std::min(radii.x, radii.y);
    return Coverage(d);
  });
}

void Painter::Ring(Vec2 centre, float radius, float width, const Color& c) {
  // The stroke is centred on the radius: radius 20 and width 4 cover distances 18 to 22.
  const float outer = radius + width * 0.5f;
  shade(centre.x - outer - 1, centre.y - outer - 1, centre.x + outer + 1, centre.y + outer + 1, c, [&](Vec2 p) {
    return Coverage(std::abs(glm::length(p - centre) - radius) - width * 0.5f);
  });
}

void Painter::Line(Vec2 a, Vec2 b, float width, const Color& c) {
  const float r = width * 0.5f;
  const Vec2 lo = glm::min(a, b) - Vec2(r + 1), hi = glm::max(a, b) + Vec2(r + 1);
  shade(lo.x, lo.y, hi.x, hi.y, c, [&](Vec2 p) { return Coverage(SegmentDistance(p, a, b) - r); });
}

void Painter::Polygon(const std::vector<Vec2>& pts, const Color& c) {
  if (pts.size() < 3) return;
  Vec2 lo = pts[0], hi = pts[0];
  for (const Vec2& p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  shade(lo.x - 1, lo.y - 1, hi.x + 1, hi.y + 1, c, [&](Vec2 p) {
    bool inside = false;
    float d = 1e9f;
    // j trails i and starts at the last corner, so the closing edge is included.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 a = pts[i], b = pts[j];
      // Counts the edges crossed by a ray running right from p, and an odd count means inside.
      // Comparing with > on both ends counts a shared corner once and skips level edges, so the
      // division is never by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
      d = std::min(d, SegmentDistance(p, a, b));
    }
    return Coverage(inside ? -d : d);
  });
}

void Painter::Gradient(float x, float y, float w, float h, const Color& top, const Color& bottom) {
  const int iy0 = std::max(0, int(y)), iy1 = std::min(m_t.Height(), int(std::ceil(y + h)));
  for (int row = iy0; row < iy1; ++row) {
    // Sampled at the row's centre: a box 4 high starting at 0 gives 0.125, 0.375, 0.625 and 0.875.
    // Boxes no higher than one pixel take the top colour.
    const float t = h > 1.f ? (float(row) + 0.5f - y) / h : 0.f;
    Rect(x, float(row), w, 1.f, Color::Lerp(top, bottom, std::clamp(t, 0.f, 1.f)));
  }
}

void Painter::Text(std::string_view utf8, float x, float y, float w, float h, float size, const Color& c, TextAlign align,
                   bool bold) {
  const Font* font = Font::Default(bold);
  if (!font || utf8.empty()) return;
  const int H = m_t.Height();
  // the font lays out upwards from a bottom-left origin; the picture's rows run downwards
  const ::Rect box{x, float(H) - (y + h), w, h};
  const std::vector<GlyphQuad> quads = font->Layout(utf8, box, size, align, true);
  const std::vector<uint8_t>& atlas = font->Atlas();
  const int aw = font->AtlasWidth(), ah = font->AtlasHeight();
  if (aw <= 0 || ah <= 0) return;
  auto sample = [&](float u, float v) {
    // Texel centres lie at half coordinates, hence the 0.5: a position of 3.0 texels reads halfway
    // between texels 2 and 3. The clamps keep all four reads inside the atlas.
    const float fx = std::clamp(u * float(aw) - 0.5f, 0.f, float(aw - 1)), fy = std::clamp(v * float(ah) - 0.5f, 0.f, float(ah - 1));
    const int x0 = int(fx), y0 = int(fy), x1 = std::min(x0 + 1, aw - 1), y1 = std::min(y0 + 1, ah - 1);
    const float tx = fx - float(x0), ty = fy - float(y0);
    auto at = [&](int ax, int ay) { return float(atlas[size_t(ay) * size_t(aw) + size_t(ax)]); };
    return (at(x0, y0) * (1 - tx) + at(x1, y0) * tx) * (1 - ty) + (at(x0, y1) * (1 - tx) + at(x1, y1) * tx) * ty;
  };
  // the atlas stores 128 on the outline, falling by 128 / range per baked texel outwards
  const float texelsPerUnit = 128.f / font->DistanceRange();
  for (const GlyphQuad& q : quads) {
    if (q.box.width <= 0.f || q.box.height <= 0.f) continue;
    // Atlas texels per picture pixel, which turns baked distances into pixels: 48 texels drawn 24
    // pixels wide give 2.
    const float bakedPerPixel = (q.uvMax.x - q.uvMin.x) * float(aw) / q.box.width;
    const float top = float(H) - (q.box.y + q.box.height);
    shade(q.box.x, top, q.box.x + q.box.width, top + q.box.height, c, [&](Vec2 p) {
      const float fx = (p.x - q.box.x) / q.box.width;
      const float fy = (float(H) - p.y - q.box.y) / q.box.height;  // 0 at the quad's bottom
      const float u = q.uvMin.x + (q.uvMax.x - q.uvMin.x) * fx;
      const float v = q.uvMin.y + (q.uvMax.y - q.uvMin.y) * fy;
      const float baked = (sample(u, v) - 128.f) / texelsPerUnit;  // baked texels inside the outline
      // Baked distances are positive inside, the reverse of what Coverage takes. With a range of
      // 8, a sample of 144 is one texel inside; at 2 texels per pixel that is -0.5, fully covered.
      return Coverage(-baked / bakedPerPixel);
    });
  }
}

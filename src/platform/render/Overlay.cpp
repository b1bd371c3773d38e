/*
 * Turns rectangles, circles, rings and text into coloured triangles appended to m_vertices, three
 * vertices to a triangle. Shapes stay in the order they were added. s_current points at the live
 * overlay, set on construction and cleared on destruction.
 */
#include "platform/render/Overlay.h"

#include <cassert>
#include <cmath>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_easy_font.h"
#pragma GCC diagnostic pop

namespace {
constexpr float kFontCapHeight = 7.f;  // the built-in font's capitals, in its own units
}

Overlay::Overlay() {
  assert(!s_current && "one overlay at a time");
  s_current = this;
}

Overlay::~Overlay() {
  if (s_current == this) s_current = nullptr;
}

void Overlay::Rect(Vec2 min, Vec2 size, const Color& c) {
  // Corners in order around the edge: min (10, 20) with size (30, 5) gives (10, 20), (10, 25),
  // (40, 25), (40, 20), split into two triangles along the diagonal from a to d.
  const Vec2 a = min, b = min + Vec2(0.f, size.y), d = min + size, e = min + Vec2(size.x, 0.f);
  m_vertices.insert(m_vertices.end(), {{a, c}, {b, c}, {d, c}, {a, c}, {d, c}, {e, c}});
}

void Overlay::Circle(Vec2 centre, float radius, const Color& c, int segments) {
  segments = std::max(3, segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.f * 3.14159265f * float(i) / float(segments), a1 = 2.f * 3.14159265f * float(i + 1) / float(segments);
    m_vertices.insert(m_vertices.end(), {{centre, c},
                                         {centre + radius * Vec2(std::cos(a0), std::sin(a0)), c},
                                         {centre + radius * Vec2(std::cos(a1), std::sin(a1)), c}});
  }
}

void Overlay::Ring(Vec2 centre, float radius, float width, const Color& c, int segments) {
  segments = std::max(3, segments);
  // A width of the radius or more collapses the inner edge onto the centre, giving a filled disc.
  const float inner = std::max(0.f, radius - width);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.f * 3.14159265f * float(i) / float(segments), a1 = 2.f * 3.14159265f * float(i + 1) / float(segments);
    const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    const Vec2 o0 = centre + d0 * radius, o1 = centre + d1 * radius, i0 = centre + d0 * inner, i1 = centre + d1 * inner;
    m_vertices.insert(m_vertices.end(), {{i0, c}, {o0, c}, {o1, c}, {i0, c}, {o1, c}, {i1, c}});
  }
}

float Overlay::TextWidth(std::string_view text, float height) {
  // stb_easy_font takes a modifiable, zero-terminated string, which a string_view need not be.
  std::string s(text);
  return float(stb_easy_font_width(s.data())) * height / kFontCapHeight;
}

float Overlay::Text(Vec2 bottomLeft, std::string_view text, float height, const Color& c) {
  std::string s(text);
  std::vector<float> quads(s.size() * 300 + 64);  // about 270 bytes a character
  const int count = stb_easy_font_print(0.f, 0.f, s.data(), nullptr, quads.data(), int(quads.size() * sizeof(float)));
  // At height 14 a font unit becomes 2 points, so the capitals' top, y 0, lands 14 above
  // bottomLeft and their foot, y 7, level with it.
  const float k = height / kFontCapHeight;
  // the font draws y downwards from the top of the capitals; screen points grow upwards
  auto at = [&](int q, int v) {
    // A vertex fills four floats and a quad four vertices, so quad 2, vertex 3 starts at float (2
    // * 4 + 3) * 4 = 44.
    const float* p = &quads[size_t(q * 4 + v) * 4];  // x, y, z, packed colour
    return Vec2(bottomLeft.x + p[0] * k, bottomLeft.y + height - p[1] * k);
  };
  for (int q = 0; q < count; ++q) {
    const Vec2 a = at(q, 0), b = at(q, 1), d = at(q, 2), e = at(q, 3);
    m_vertices.insert(m_vertices.end(), {{a, c}, {b, c}, {d, c}, {a, c}, {d, c}, {e, c}});
  }
  return TextWidth(text, height);
}

#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"
#include "platform/ui/Widgets.h"

// Draws flat, anti-aliased shapes and text into a texture on the CPU: labels, signs, tags and
// other pictures made in code. Coordinates are pixels from the top-left corner, y down (the
// texture's row order); everything blends over what is there. Call Done() when finished so the
// renderer uploads the picture again.
class Painter {
 public:
  explicit Painter(Texture& target) : m_t(target) {}

  void Fill(const Color& c);  // replaces every pixel
  void Rect(float x, float y, float w, float h, const Color& c);
  void RoundRect(float x, float y, float w, float h, float radius, const Color& c);
  void Ellipse(Vec2 centre, Vec2 radii, const Color& c);
  void Circle(Vec2 centre, float radius, const Color& c) { Ellipse(centre, {radius, radius}, c); }
  void Ring(Vec2 centre, float radius, float width, const Color& c);
  void Line(Vec2 a, Vec2 b, float width, const Color& c);  // round ends
  void Polygon(const std::vector<Vec2>& corners, const Color& c);  // convex or not, even-odd
  // Text laid out in the box (centred vertically, wrapped at spaces); `size` is the font's
  // pixel size. Draws nothing, with no error, when the game's font cannot be found.
  void Text(std::string_view utf8, float x, float y, float w, float h, float size, const Color& c,
            TextAlign align = TextAlign::Center, bool bold = false);
  // A vertical blend from `top` to `bottom` over the box (backgrounds, skies).
  void Gradient(float x, float y, float w, float h, const Color& top, const Color& bottom);

  void Done() { m_t.MarkChanged(); }

 private:
  template <class Coverage>
  void shade(float x0, float y0, float x1, float y1, const Color& c, Coverage&& coverage);
  void blend(int x, int y, const Color& c, float alpha);

  Texture& m_t;
};

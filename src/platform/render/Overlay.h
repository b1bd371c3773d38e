#pragma once
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"

// Flat shapes and simple text drawn over the frame: the pause menu and the on-screen touch
// controls, until the HUD has its own drawing. Whatever is added during a frame is drawn at
// the end of that frame's drawing (and again by a screenshot taken after it), and dropped when
// the next frame begins. Coordinates are screen points (pixels from the bottom-left corner).
class Overlay {
 public:
  struct Vertex {
    Vec2 position;
    Color color;
  };

  static Overlay* Current() { return s_current; }  // the window's, nullptr headless

  void Rect(Vec2 min, Vec2 size, const Color& c);
  void Circle(Vec2 centre, float radius, const Color& c, int segments = 32);
  void Ring(Vec2 centre, float radius, float width, const Color& c, int segments = 40);
  // Block letters from a small built-in font; `height` is the capital height in pixels.
  // Returns the width drawn. TextWidth measures without drawing.
  float Text(Vec2 bottomLeft, std::string_view text, float height, const Color& c);
  static float TextWidth(std::string_view text, float height);

  const std::vector<Vertex>& Triangles() const { return m_vertices; }  // three per triangle
  void Clear() { m_vertices.clear(); }
  void Truncate(size_t vertices) { m_vertices.resize(std::min(vertices, m_vertices.size())); }

  Overlay();
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

 private:
  static inline Overlay* s_current = nullptr;
  std::vector<Vertex> m_vertices;
};

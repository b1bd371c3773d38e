#pragma once
// Turns the shown widget trees into flat, ordered quads in screen pixels: what the renderer
// draws for the HUD, and what tests inspect to check a layout without a window.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/UiRect.h"

class Engine;
class Font;

struct UiQuad {
  enum class Kind { Solid, Picture, Text };
  Kind kind = Kind::Solid;
  Rect rect;                      // screen pixels, origin bottom-left
  Vec2 uvMin{0, 0}, uvMax{1, 1};  // picture or font-atlas coordinates
  Color color = Color::White();
  std::string picture;            // Kind::Picture
  const Font* font = nullptr;     // Kind::Text
  const SceneObject* owner = nullptr;
};

// All shown canvases by sort order, each depth-first in child order (later draws on top).
std::vector<UiQuad> BuildUiDrawList(Engine& engine, Vec2 screenPixels);
// The widget's rect on screen, including the scale of its placements (punch animations).
Rect ScreenRect(const UiRect& rect, float canvasScale);

#pragma once
// Screen layout of widgets. Every widget object carries a UiRect; rects nest like their
// placements. Coordinates are canvas units (the reference resolution), origin bottom-left,
// y up. A Canvas at the root scales canvas units to screen pixels.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class Canvas;
class Placement;

struct Rect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;  // x, y: bottom-left corner
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// What the widget lookups may keep between frames changed: a rect or canvas was made or freed,
// or a button, mask or canvas was shown or hidden. The widgets call it; it bumps UiShape().
void UiShapeChanged();
uint64_t UiShape();
// Keeps a widget type's list of shown instances, in the order they were shown, as one is shown
// or hidden: the lists are part of the widgets' shape.
template <class T>
void UiListShown(std::vector<T*>& live, T* widget, bool shown) {
  if (shown) live.push_back(widget);
  else std::erase(live, widget);
  UiShapeChanged();
}

class UiRect : public Component {
 public:
  UiRect() { UiShapeChanged(); }
  ~UiRect() override { UiShapeChanged(); }
  // anchors: where the rect's corners sit inside the parent, 0..1 each way
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};          // the point anchoredPosition places, 0..1 of the rect
  Vec2 anchoredPosition{0.f, 0.f};  // pivot offset from the anchor reference point, canvas units
  Vec2 sizeDelta{100.f, 100.f};     // size beyond the anchors' span, canvas units

  // The rect in canvas units, resolved through the parents up to the canvas.
  Rect CanvasRect() const;
  // helpers for content code
  UiRect& Anchor(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; return *this; }
  UiRect& At(Vec2 position, Vec2 size) { anchoredPosition = position; sizeDelta = size; return *this; }
  UiRect& Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; anchoredPosition = {0, 0}; return *this; }

 private:
  // what CanvasRect resolves this rect in, looked up again when the parent or UiShape() changes
  // (rects are resolved many times a frame; finding the parent's components each time is costly)
  struct Link {
    const Placement* parent = nullptr;
    uint64_t shape = 0;
    const UiRect* parentRect = nullptr;
    const Canvas* canvas = nullptr;  // the canvas sizing it when no parent rect does
    bool ownCanvas = false;          // its own object's canvas
  };
  const Link& link() const;
  mutable Link m_link;
};

// The root of a widget tree. Scales like a constant-physical-size HUD designed at a reference
// resolution: match 0 keeps the width, 1 the height, values between blend (in log space).
class Canvas : public Component {
 public:
  Canvas() { UiShapeChanged(); }
  ~Canvas() override { UiShapeChanged(); }
  Vec2 referenceResolution{1920.f, 1080.f};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;  // higher draws on top
  bool modal = false;  // while shown, the canvases under it take no presses (a full-screen panel)

  // Screen pixels per canvas unit for a screen of this size.
  float ScaleFactor(Vec2 screen) const;
  // Canvas size in canvas units for a screen of this size.
  Vec2 Size(Vec2 screen) const { return screen / ScaleFactor(screen); }
  void SetScreen(Vec2 screen) { m_screen = screen; }  // the renderer (or a test) tells the size
  Vec2 Screen() const { return m_screen; }
  Vec2 ScreenToCanvas(Vec2 pixels) const { return pixels / ScaleFactor(m_screen); }

  // the canvases enabled on active objects of this engine, in the order they were enabled
  static std::vector<Canvas*> Live(const Engine& engine);

 protected:
  void OnEnabled() override { UiListShown(s_live, this, true); }
  void OnDisabled() override { UiListShown(s_live, this, false); }

 private:
  Vec2 m_screen{1280.f, 720.f};
  // the last scale worked out, and from what (asked many times a frame for the same screen)
  mutable Vec2 m_scaledScreen{-1.f}, m_scaledReference{-1.f};
  mutable float m_scaledMatch = -1.f, m_scale = 1.f;
  static inline std::vector<Canvas*> s_live;
};

class Button;
struct UiPressable {
  Canvas* canvas;
  Button* button;
  bool clipped = false;  // inside a UiMask: the pointer presses it only within `clip`
  Rect clip;             // canvas units
};
// The buttons a player can press now: shown, enabled, interactable and laid out by a UiRect, on
// the shown canvases from the topmost modal one up, in drawing order (canvases by sort order,
// each depth-first in child order).
std::vector<UiPressable> UiPressableButtons(Engine& engine);
// A count that changes whenever the list UiPressableButtons gives does (which buttons, in which
// order): a check cheap enough for every frame.
uint64_t UiPressableVersion(Engine& engine);
// The topmost pressable button marked `cancel`: what Esc and the gamepad's B press. nullptr when none.
Button* UiCancelButton(Engine& engine);
// The intersection of two rects (empty, width or height 0, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);
// The topmost pressable button under a screen point (pixels, origin bottom-left); nullptr when none.
Button* UiButtonAt(Engine& engine, Vec2 screenPixels);

class Slider;
// The topmost shown, interactable slider under a screen point, and how far along it the point
// is (0 at its left edge, 1 at its right); nullptr when none.
Slider* UiSliderAt(Engine& engine, Vec2 screenPixels, float* along = nullptr);
// How far along a slider a screen point is, 0..1, clamped: for a drag that leaves its track.
float UiAlong(const Slider& slider, Vec2 screenPixels);

/*
 * Turns nested anchors into rects in canvas units and finds the widget under a screen point. A
 * query gathers the pressable widgets of the live canvases in drawing order, noting the clip of
 * the masks above them, then walks that list backwards so that what is drawn last is hit first.
 * Screen pixels are converted with the scale of the widget's own canvas before they meet a rect.
 * Rects are worked out afresh on each call, so a changed anchor or parent counts at once.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

// Recurses up through parents that carry a UiRect. With the default anchors, pivot and size in a
// parent 1920 wide, minX and maxX are both 960, w is 0 + 100, and the left edge lands at 960 - 50
// = 910.
Rect UiRect::CanvasRect() const {
  Rect parent;
  const SceneObject* p = Object().Parent();
  if (const UiRect* pr = p ? p->Get<UiRect>() : nullptr) {
    parent = pr->CanvasRect();
  } else {
    const Canvas* canvas = Object().Get<Canvas>();
    if (!canvas && p) canvas = p->Get<Canvas>();
    const Vec2 size = canvas ? canvas->Size(canvas->Screen()) : Vec2(1920.f, 1080.f);
    // A canvas object ignores its own anchors and fills the screen; a parent with a Canvas but no
    // UiRect serves as the parent rect below.
    if (canvas == Object().Get<Canvas>() && canvas) return {0.f, 0.f, size.x, size.y};  // the canvas itself
    parent = {0.f, 0.f, size.x, size.y};
  }
  const float minX = parent.x + parent.width * anchorMin.x, maxX = parent.x + parent.width * anchorMax.x;
  const float minY = parent.y + parent.height * anchorMin.y, maxY = parent.y + parent.height * anchorMax.y;
  const float w = (maxX - minX) + sizeDelta.x, h = (maxY - minY) + sizeDelta.y;
  // the anchor reference point is where the pivot would sit with anchoredPosition 0
  const float refX = minX + (maxX - minX) * pivot.x, refY = minY + (maxY - minY) * pivot.y;
  const float px = refX + anchoredPosition.x, py = refY + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

std::vector<Canvas*> Canvas::Live(const Engine& engine) {
  std::vector<Canvas*> out;
  for (Canvas* c : s_live)
    if (&c->Object().GetEngine() == &engine) out.push_back(c);
  return out;
}

float Canvas::ScaleFactor(Vec2 screen) const {
  // A size of zero or less has no usable logarithm, and Size and ScreenToCanvas divide by the
  // result, so the scale falls back to 1.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
  // On a 3840x1080 screen with the default reference and match 0.5, lw is 1 and lh is 0, so the
  // scale is 2^0.5, about 1.41.
  const float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  const float m = Math::Clamp01(matchWidthOrHeight);
  return std::exp2(lw + (lh - lw) * m);
}

namespace {
template <class T>
bool Pressable(const T& w) {
  return w.interactable && w.IsActiveAndEnabled() && w.Object().template Get<UiRect>();
}

// depth-first in child order: later widgets draw over earlier ones
template <class T, class Out>
void CollectPressable(Canvas& canvas, SceneObject& o, std::vector<Out>& out, bool clipped, Rect clip) {
  if (!o.IsActive()) return;
  if (T* w = o.Get<T>(); w && Pressable(*w)) out.push_back({&canvas, w, clipped, clip});
  // The mask is applied after the object's own widget was added, so it clips the descendants and
  // not that widget. Nested masks narrow the clip, and passing it by value keeps it from leaking
  // to siblings.
  if (const UiMask* mask = o.Get<UiMask>(); mask && mask->IsActiveAndEnabled())
    if (const UiRect* r = o.Get<UiRect>()) {
      clip = clipped ? Intersect(clip, r->CanvasRect()) : r->CanvasRect();
      clipped = true;
    }
  for (Placement* c : o.Place().Children()) CollectPressable<T>(canvas, c->Object(), out, clipped, clip);
}

template <class T, class Out>
std::vector<Out> PressableOnCanvases(Engine& engine) {
  std::vector<Canvas*> canvases = Canvas::Live(engine);
  // Canvases with equal sortOrder keep the order they were enabled in.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  size_t first = 0;  // a shown modal canvas keeps the presses from those under it
  for (size_t i = 0; i < canvases.size(); ++i)
    if (canvases[i]->modal && canvases[i]->IsActiveAndEnabled()) first = i;
  std::vector<Out> out;
  for (size_t i = first; i < canvases.size(); ++i) CollectPressable<T>(*canvases[i], canvases[i]->Object(), out, false, {});
  return out;
}

bool PointIn(const UiPressable& p, Vec2 canvasPoint) {
  return p.button->Object().Get<UiRect>()->CanvasRect().Contains(canvasPoint) && (!p.clipped || p.clip.Contains(canvasPoint));
}
}  // namespace

std::vector<UiPressable> UiPressableButtons(Engine& engine) { return PressableOnCanvases<Button, UiPressable>(engine); }

Button* UiCancelButton(Engine& engine) {
  const std::vector<UiPressable> buttons = UiPressableButtons(engine);
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    if (it->button->cancel) return it->button;
  return nullptr;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rects 0..10 and 20..30 give x0 = 20 and x1 = 10; the max turns that -10 into width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Slider* UiSliderAt(Engine& engine, Vec2 screen, float* along) {
  struct Found {
    Canvas* canvas;
    Slider* slider;
    bool clipped;
    Rect clip;
  };
  const std::vector<Found> sliders = PressableOnCanvases<Slider, Found>(engine);
  for (auto it = sliders.rbegin(); it != sliders.rend(); ++it) {
    const Rect r = it->slider->Object().Get<UiRect>()->CanvasRect();
    const Vec2 p = it->canvas->ScreenToCanvas(screen);
    if (!r.Contains(p)) continue;
    if (along) *along = UiAlong(*it->slider, screen);
    return it->slider;
  }
  return nullptr;
}

float UiAlong(const Slider& slider, Vec2 screen) {
  const SceneObject* o = &slider.Object();
  while (o && !o->Get<Canvas>()) o = o->Parent();
  const Canvas* canvas = o ? o->Get<Canvas>() : nullptr;
  const Rect r = slider.Object().Get<UiRect>()->CanvasRect();
  const Vec2 p = canvas ? canvas->ScreenToCanvas(screen) : screen;
  // A slider at x 100 and 200 wide gives 0.25 for a point at 150 and 1 for one at 400; a track
  // without width gives 0.
  return r.width > 0.f ? Math::Clamp01((p.x - r.x) / r.width) : 0.f;
}

Button* UiButtonAt(Engine& engine, Vec2 screen) {
  const std::vector<UiPressable> buttons = UiPressableButtons(engine);
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    if (PointIn(*it, it->canvas->ScreenToCanvas(screen))) return it->button;
  return nullptr;
}

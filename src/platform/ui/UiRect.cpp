#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

Rect UiRect::CanvasRect() const {
  Rect parent;
  const SceneObject* p = Object().Parent();
  if (const UiRect* pr = p ? p->Get<UiRect>() : nullptr) {
    parent = pr->CanvasRect();
  } else {
    const Canvas* canvas = Object().Get<Canvas>();
    if (!canvas && p) canvas = p->Get<Canvas>();
    const Vec2 size = canvas ? canvas->Size(canvas->Screen()) : Vec2(1920.f, 1080.f);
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
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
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
void CollectPressable(Canvas& canvas, SceneObject& o, std::vector<Out>& out) {
  if (!o.IsActive()) return;
  if (T* w = o.Get<T>(); w && Pressable(*w)) out.push_back({&canvas, w});
  for (Placement* c : o.Place().Children()) CollectPressable<T>(canvas, c->Object(), out);
}

template <class T, class Out>
std::vector<Out> PressableOnCanvases(Engine& engine) {
  std::vector<Canvas*> canvases = Canvas::Live(engine);
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<Out> out;
  for (Canvas* canvas : canvases) CollectPressable<T>(*canvas, canvas->Object(), out);
  return out;
}
}  // namespace

std::vector<UiPressable> UiPressableButtons(Engine& engine) { return PressableOnCanvases<Button, UiPressable>(engine); }

Slider* UiSliderAt(Engine& engine, Vec2 screen, float* along) {
  struct Found {
    Canvas* canvas;
    Slider* slider;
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
  return r.width > 0.f ? Math::Clamp01((p.x - r.x) / r.width) : 0.f;
}

Button* UiButtonAt(Engine& engine, Vec2 screen) {
  const std::vector<UiPressable> buttons = UiPressableButtons(engine);
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    if (it->button->Object().Get<UiRect>()->CanvasRect().Contains(it->canvas->ScreenToCanvas(screen))) return it->button;
  return nullptr;
}

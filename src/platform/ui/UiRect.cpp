#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace {
uint64_t g_uiShape = 1;
}  // namespace

void UiShapeChanged() { ++g_uiShape; }
uint64_t UiShape() { return g_uiShape; }

const UiRect::Link& UiRect::link() const {
  const Placement* parent = Place().Parent();
  if (m_link.parent == parent && m_link.shape == g_uiShape) return m_link;
  const SceneObject* p = parent ? &parent->Object() : nullptr;
  const Canvas* own = Object().Get<Canvas>();
  m_link = {parent, g_uiShape, p ? p->Get<UiRect>() : nullptr, own ? own : (p ? p->Get<Canvas>() : nullptr), own != nullptr};
  return m_link;
}

Rect UiRect::CanvasRect() const {
  Rect parent;
  const Link& l = link();
  if (const UiRect* pr = l.parentRect) {
    parent = pr->CanvasRect();
  } else {
    const Canvas* canvas = l.canvas;
    const Vec2 size = canvas ? canvas->Size(canvas->Screen()) : Vec2(1920.f, 1080.f);
    if (l.ownCanvas) return {0.f, 0.f, size.x, size.y};  // the canvas itself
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
  if (screen == m_scaledScreen && referenceResolution == m_scaledReference && matchWidthOrHeight == m_scaledMatch) return m_scale;
  const float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  const float m = Math::Clamp01(matchWidthOrHeight);
  m_scaledScreen = screen;
  m_scaledReference = referenceResolution;
  m_scaledMatch = matchWidthOrHeight;
  m_scale = std::exp2(lw + (lh - lw) * m);
  return m_scale;
}

namespace {
// A widget that takes presses when it is interactable: shown and laid out by a UiRect; with the
// masks round it, outermost first (`maskCount` of them from `firstMask` in the walk's list).
template <class T>
struct Found {
  Canvas* canvas;
  T* widget;
  const UiRect* rect;
  uint32_t firstMask, maskCount;
};

template <class T>
struct Walk {
  std::vector<Found<T>> found;
  std::vector<const UiRect*> masks;  // the masks' rects of all found widgets
  std::vector<const UiRect*> around;  // the masks round the object walked now

  // depth-first in child order: later widgets draw over earlier ones
  void collect(Canvas& canvas, const SceneObject& o) {
    if (!o.IsActive()) return;
    const UiRect* rect = o.Get<UiRect>();
    if (T* w = o.Get<T>(); w && w->IsActiveAndEnabled() && rect) {
      found.push_back({&canvas, w, rect, uint32_t(masks.size()), uint32_t(around.size())});
      masks.insert(masks.end(), around.begin(), around.end());
    }
    const UiMask* mask = o.Get<UiMask>();
    const bool clips = mask && mask->IsActiveAndEnabled() && rect;
    if (clips) around.push_back(rect);
    for (const Placement* c : o.Place().Children()) collect(canvas, c->Object());
    if (clips) around.pop_back();
  }
};

// The canvases in drawing order from the topmost shown modal one up (a modal canvas keeps the
// presses from those under it): indices into `canvases`, sorted stably by sort order.
void PressOrder(const std::vector<Canvas*>& canvases, std::vector<uint32_t>& order) {
  order.clear();
  for (uint32_t i = 0; i < canvases.size(); ++i) {  // insertion: stable, and there are few canvases
    size_t at = order.size();
    while (at > 0 && canvases[order[at - 1]]->sortOrder > canvases[i]->sortOrder) --at;
    order.insert(order.begin() + long(at), i);
  }
  size_t first = 0;
  for (size_t i = 0; i < order.size(); ++i)
    if (canvases[order[i]]->modal && canvases[order[i]]->IsActiveAndEnabled()) first = i;
  order.erase(order.begin(), order.begin() + long(first));
}

// The clip of a widget: its masks' rects intersected, outermost first. Empty (not clipped) when
// it has none.
std::pair<bool, Rect> ClipOf(const std::vector<const UiRect*>& masks, uint32_t first, uint32_t count) {
  if (count == 0) return {false, {}};
  Rect clip = masks[first]->CanvasRect();
  for (uint32_t i = 1; i < count; ++i) clip = Intersect(clip, masks[first + i]->CanvasRect());
  return {true, clip};
}

// The buttons of one engine that take presses when interactable, as last walked. They are
// walked again only when the widgets' shape changed or a shown button's chain of parents did (a
// re-parented button moves in the list though nothing was shown or hidden), which is checked
// without touching any component. Which of them take presses now (interactable, the canvases'
// order and modal flags: fields set at any time) is read at every ask.
struct PressableButtons {
  const Engine* engine = nullptr;
  uint64_t shape = 0;
  std::vector<const Placement*> chains;  // per shown button: its placement, its parents to the root, nullptr
  std::vector<uint32_t> slots;           // per parent in the chains: the child's index among its children
  std::vector<Canvas*> canvases;         // Canvas::Live(engine) when walked
  std::vector<std::pair<uint32_t, uint32_t>> perCanvas;  // each canvas's walk: first, count in `walk.found`
  Walk<Button> walk;
  // the last answer, and a count bumped whenever it differed from the one before
  std::vector<uint32_t> order;
  std::vector<const Found<Button>*> pressable;
  std::vector<const Found<Button>*> scratch;
  uint64_t version = 0;

  bool chainsHold(const Engine& e) const {
    size_t i = 0, k = 0;
    for (const Button* b : Button::Live()) {
      if (&b->GetEngine() != &e) continue;
      const Placement* p = &b->Place();
      if (i >= chains.size() || chains[i++] != p) return false;
      for (const Placement* q = p->Parent();; p = q, q = q->Parent()) {
        if (chains[i++] != q) return false;
        if (!q) break;
        const std::vector<Placement*>& kids = q->Children();
        if (slots[k] >= kids.size() || kids[slots[k]] != p) return false;
        ++k;
      }
    }
    return i == chains.size();
  }

  void rewalk(Engine& e) {
    engine = &e;
    shape = UiShape();
    chains.clear();
    slots.clear();
    for (const Button* b : Button::Live()) {
      if (&b->GetEngine() != &e) continue;
      const Placement* p = &b->Place();
      chains.push_back(p);
      for (const Placement* q = p->Parent(); q; p = q, q = q->Parent()) {
        chains.push_back(q);
        const std::vector<Placement*>& kids = q->Children();
        slots.push_back(uint32_t(std::find(kids.begin(), kids.end(), p) - kids.begin()));
      }
      chains.push_back(nullptr);
    }
    canvases = Canvas::Live(e);
    walk = {};
    perCanvas.clear();
    for (Canvas* c : canvases) {
      const size_t before = walk.found.size();
      walk.collect(*c, c->Object());
      perCanvas.emplace_back(uint32_t(before), uint32_t(walk.found.size() - before));
    }
    pressable.clear();  // pointers into the old walk
    ++version;
  }

  void refresh(Engine& e) {
    if (engine != &e || shape != UiShape() || !chainsHold(e)) rewalk(e);
    PressOrder(canvases, order);
    scratch.clear();
    for (uint32_t c : order)
      for (uint32_t i = perCanvas[c].first; i < perCanvas[c].first + perCanvas[c].second; ++i)
        if (walk.found[i].widget->interactable) scratch.push_back(&walk.found[i]);
    if (scratch != pressable) {
      pressable.swap(scratch);
      ++version;
    }
  }
};

PressableButtons& PressableNow(Engine& engine) {
  static PressableButtons buttons;
  buttons.refresh(engine);
  return buttons;
}
}  // namespace

std::vector<UiPressable> UiPressableButtons(Engine& engine) {
  const PressableButtons& now = PressableNow(engine);
  std::vector<UiPressable> out;
  out.reserve(now.pressable.size());
  for (const Found<Button>* f : now.pressable) {
    const auto [clipped, clip] = ClipOf(now.walk.masks, f->firstMask, f->maskCount);
    out.push_back({f->canvas, f->widget, clipped, clip});
  }
  return out;
}

uint64_t UiPressableVersion(Engine& engine) { return PressableNow(engine).version; }

Button* UiCancelButton(Engine& engine) {
  const PressableButtons& now = PressableNow(engine);
  for (auto it = now.pressable.rbegin(); it != now.pressable.rend(); ++it)
    if ((*it)->widget->cancel) return (*it)->widget;
  return nullptr;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rects 0..10 and 20..30 give x0 = 20 and x1 = 10; the max turns that -10 into width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Slider* UiSliderAt(Engine& engine, Vec2 screen, float* along) {
  // asked only when a press lands outside the buttons: walked afresh
  std::vector<Canvas*> canvases = Canvas::Live(engine);
  std::vector<uint32_t> order;
  PressOrder(canvases, order);
  Walk<Slider> walk;
  for (uint32_t c : order) walk.collect(*canvases[c], canvases[c]->Object());
  for (auto it = walk.found.rbegin(); it != walk.found.rend(); ++it) {
    if (!it->widget->interactable) continue;
    const Rect r = it->rect->CanvasRect();
    const Vec2 p = it->canvas->ScreenToCanvas(screen);
    if (!r.Contains(p)) continue;
    if (along) *along = UiAlong(*it->widget, screen);
    return it->widget;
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
  const PressableButtons& now = PressableNow(engine);
  for (auto it = now.pressable.rbegin(); it != now.pressable.rend(); ++it) {
    const Found<Button>& f = **it;
    const Vec2 p = f.canvas->ScreenToCanvas(screen);
    if (!f.rect->CanvasRect().Contains(p)) continue;
    if (const auto [clipped, clip] = ClipOf(now.walk.masks, f.firstMask, f.maskCount); clipped && !clip.Contains(p)) continue;
    return f.widget;
  }
  return nullptr;
}

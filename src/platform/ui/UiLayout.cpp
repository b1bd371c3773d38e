/*
 * Each layout writes positions straight into UiRect fields, of its own object or of its direct
 * children. The two that place children count only those shown that have a UiRect, and derive line
 * and column from that count.
 */
#include "platform/ui/UiLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

void StackLayout::Arrange() {
  const std::vector<Placement*>& children = Place().Children();
  // Pointers are compared in order too, so a reordered list refills the cache and m_rects[i] stays
  // paired with children[i].
  bool known = m_shape == UiShape() && m_rects.size() == children.size();
  for (size_t i = 0; known && i < children.size(); ++i) known = m_rects[i].first == children[i];
  if (!known) {
    m_shape = UiShape();
    m_rects.clear();
    for (const Placement* child : children) m_rects.emplace_back(child, child->Object().Get<UiRect>());
  }
  int n = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    UiRect* rect = m_rects[i].second;
    if (!rect || !children[i]->Object().ActiveSelf()) continue;
    const int line = perLine > 0 ? n / perLine : 0;
    const int along = perLine > 0 ? n % perLine : n;
    rect->anchoredPosition = first + step * float(along) + lineStep * float(line);
    ++n;
  }
}

int FlowLayout::Columns() const {
  const UiRect* rect = Object().Get<UiRect>();
  const float width = rect ? rect->CanvasRect().width : 0.f;
  // The last cell needs no gap after it, so one spacing is added back: width 1000 with the default
  // sizes gives 980 / 320, so 3.
  const int fit = int((width - padding.x * 2.f + spacing.x) / (cell.x + spacing.x));
  return fit > 1 ? fit : 1;
}

void FlowLayout::Arrange() {
  const int columns = Columns();
  int n = 0;
  for (Placement* child : Place().Children()) {
    SceneObject& o = child->Object();
    UiRect* rect = o.Get<UiRect>();
    if (!rect || !o.ActiveSelf()) continue;
    const int row = n / columns, column = n % columns;
    rect->anchorMin = rect->anchorMax = {0.f, 1.f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = cell;
    // Half a cell reaches the centre pivot; y is negated because rows go down from the top anchor.
    rect->anchoredPosition = {padding.x + cell.x * 0.5f + float(column) * (cell.x + spacing.x),
                              -(padding.y + cell.y * 0.5f + float(row) * (cell.y + spacing.y))};
    ++n;
  }
}

void OrientationLayout::Apply() {
  UiRect* rect = Object().Get<UiRect>();
  if (!rect) return;
  const SceneObject* o = &Object();
  while (o && !o->Get<Canvas>()) o = o->Parent();
  const Canvas* canvas = o ? o->Get<Canvas>() : nullptr;
  // With no canvas found, 16 by 9 selects wide.
  const Vec2 screen = canvas ? canvas->Screen() : Vec2(16.f, 9.f);
  const Spot& spot = screen.x >= screen.y ? wide : tall;
  rect->anchorMin = spot.anchorMin;
  rect->anchorMax = spot.anchorMax;
  rect->anchoredPosition = spot.position;
  rect->sizeDelta = spot.size;
}

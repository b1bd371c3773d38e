/*
 * Holds the behaviour of buttons, sliders and scroll areas. Slider setters funnel through one
 * clamp, and the late frame turns the stored value into anchors of the child rects. A scroll area
 * keeps its offset in m_offset and moves its content by writing it to anchoredPosition.y, again
 * each late frame.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

bool Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

Color Button::CurrentTint() const {
  // The order is the priority: disabled hides pressed, and pressed hides hovered or focused.
  if (!interactable) return disabledColor;
  if (pressed) return pressedColor;
  if (hovered || focused) return highlightedColor;
  return normalColor;
}

float Slider::clamp(float v) const {
  // The limits may be given in either order, and NaN becomes the lower one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::isnan(v) ? lo : std::min(std::max(v, lo), hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float next = clamp(v);
  if (next == m_value) return;
  // Stored before the handlers run, so they read the new value; one that sets the same value again
  // stops at the check above.
  m_value = next;
  onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float v) { m_value = clamp(v); }

float Slider::NormalizedValue() const {
  return maxValue == minValue ? 0.f : (m_value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + Math::Clamp01(t) * (maxValue - minValue)); }

void Slider::OnLateFrame() {
  // The limits are public and may have moved since the value was stored, hence the clamp.
  const float t = Math::Clamp01(NormalizedValue());
  if (fillRect) {
    fillRect->anchorMin = {0.f, 0.f};
    fillRect->anchorMax = {t, 1.f};
    fillRect->sizeDelta = {0.f, 0.f};
    fillRect->anchoredPosition = {0.f, 0.f};
  }
  if (handleRect) {
    handleRect->anchorMin = handleRect->anchorMax = {t, 0.5f};
    handleRect->anchoredPosition = {0.f, 0.f};
  }
}

// ---- scroll area ----------------------------------------------------------------------------------

namespace {
// The lowest bottom edge of the shown children of the content, in canvas units.
float ContentBottom(const UiRect& content) {
  // Starts at the content's top edge, so content without shown children has nothing to scroll.
  float bottom = content.CanvasRect().y + content.CanvasRect().height;
  for (const Placement* c : content.Object().Place().Children()) {
    const SceneObject& child = c->Object();
    const UiRect* r = child.Get<UiRect>();
    if (!child.IsActive() || !r) continue;
    bottom = std::min(bottom, r->CanvasRect().y);
  }
  return bottom;
}
}  // namespace

// The children's rects already include the current offset, so adding it back cancels it: content
// reaching 300 below the view measures 200 after scrolling 100, and 100 + 200 is still 300.
float ScrollArea::MaxOffset() const {
  const UiRect* view = Object().Get<UiRect>();
  if (!content || !view) return 0.f;
  const Rect v = view->CanvasRect();
  // the content's top sits at the view's top plus the offset
  return std::max(0.f, m_offset + (v.y - ContentBottom(*content)));
}

void ScrollArea::ScrollTo(float offset) {
  const float next = std::clamp(std::isfinite(offset) ? offset : 0.f, 0.f, MaxOffset());
  m_offset = next;
  if (content) content->anchoredPosition.y = m_offset;
}

void ScrollArea::Reveal(const UiRect& inside) {
  const UiRect* view = Object().Get<UiRect>();
  if (!view) return;
  const Rect v = view->CanvasRect(), r = inside.CanvasRect();
  if (r.y + r.height > v.y + v.height) ScrollBy(-(r.y + r.height - (v.y + v.height)));
  else if (r.y < v.y) ScrollBy(v.y - r.y);
}

void ScrollArea::OnLateFrame() {
  if (!content) return;
  // Top anchors and a top pivot make anchoredPosition.y equal the offset, which MaxOffset relies
  // on.
  content->anchorMin = {content->anchorMin.x, 1.f};
  content->anchorMax = {content->anchorMax.x, 1.f};
  content->pivot = {content->pivot.x, 1.f};
  ScrollTo(m_offset);  // children that came or went change how far it may go
}

ScrollArea* ScrollArea::Around(SceneObject& object) {
  for (SceneObject* o = &object; o; o = o->Parent())
    if (ScrollArea* area = o->Get<ScrollArea>(); area && area->IsActiveAndEnabled()) return area;
  return nullptr;
}

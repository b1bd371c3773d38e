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
  if (!interactable) return disabledColor;
  if (pressed) return pressedColor;
  if (hovered || focused) return highlightedColor;
  return normalColor;
}

float Slider::clamp(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::isnan(v) ? lo : std::min(std::max(v, lo), hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float next = clamp(v);
  if (next == m_value) return;
  m_value = next;
  onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float v) { m_value = clamp(v); }

float Slider::NormalizedValue() const {
  return maxValue == minValue ? 0.f : (m_value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + Math::Clamp01(t) * (maxValue - minValue)); }

void Slider::OnLateFrame() {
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

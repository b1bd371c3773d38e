#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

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

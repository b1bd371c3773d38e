/*
 * Restarts the flight whenever the object is enabled and advances it each frame until it hides
 * itself. Positions are reckoned from the home stored at the first showing, so an interrupted
 * flight never shifts the next.
 */
#include "hud/CoinBurst.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

void CoinBurst::OnEnabled() {
  UiRect* rect = Object().Get<UiRect>();
  if (rect && !m_homeKnown) {
    m_home = rect->anchoredPosition;
    m_homeKnown = true;
  }
  m_age = 0.f;
  apply();
}

void CoinBurst::OnFrame() {
  m_age += Time::unscaledDeltaTime;
  if (m_age >= duration) {
    m_age = duration;
    apply();
    Object().SetActive(false);
    return;
  }
  apply();
}

void CoinBurst::apply() {
  const float t = duration > 0.f ? Math::Clamp01(m_age / duration) : 1.f;
  if (UiRect* rect = Object().Get<UiRect>()) rect->anchoredPosition = m_home + Vec2(0.f, rise * t);
  // At t = 0.8 alpha is 1 - 0.2 / 0.4 = 0.5.
  const float alpha = t < 0.6f ? 1.f : 1.f - (t - 0.6f) / 0.4f;  // full, then fading over the last part
  for (Image* image : Object().GetAllInChildren<Image>(true)) image->color.a = alpha;
  for (TextLabel* label : Object().GetAllInChildren<TextLabel>(true)) label->color.a = alpha;
}

/*
 * Derives each position from the remembered wide one, so running every late frame never adds the
 * drop twice.
 */
#include "hud/NarrowScreenLayout.h"

#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

void NarrowScreenLayout::Arrange() {
  if (!canvas) return;
  // A changed count of lowered rects takes the positions afresh, as they stand at that moment.
  if (m_wide.size() != lowered.size()) {
    m_wide.clear();
    for (const UiRect* r : lowered) m_wide.push_back(r ? r->anchoredPosition : Vec2(0.f));
  }
  if (buttons && m_widePerLine < 0) m_widePerLine = buttons->perLine;
  m_narrow = canvas->Size(canvas->Screen()).x < narrowerThan;
  for (size_t i = 0; i < lowered.size(); ++i)
    if (UiRect* r = lowered[i]) r->anchoredPosition = m_wide[i] - Vec2(0.f, m_narrow ? drop : 0.f);
  if (buttons) {
    buttons->perLine = m_narrow ? narrowPerLine : m_widePerLine;
    buttons->Arrange();  // at once: the stack may have arranged itself earlier in this late work
  }
}

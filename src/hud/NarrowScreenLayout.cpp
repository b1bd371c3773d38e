/*
 * Keeps each lowered rect's wide-screen position and works out the current one from it on every
 * pass, so repeated passes never add up the drop.
 */
#include "hud/NarrowScreenLayout.h"

#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

void NarrowScreenLayout::Lower(UiRect* rect) {
  if (!rect) return;
  m_lowered.push_back(rect);
  m_wide.push_back(rect->anchoredPosition);
  if (m_narrow) rect->anchoredPosition.y -= drop;
}

void NarrowScreenLayout::Arrange() {
  if (!canvas) return;
  // Read only while still -1, because later passes overwrite perLine with the narrow count.
  if (buttons && m_widePerLine < 0) m_widePerLine = buttons->perLine;
  m_narrow = canvas->Size(canvas->Screen()).x < narrowerThan;
  for (size_t i = 0; i < m_lowered.size(); ++i) m_lowered[i]->anchoredPosition = m_wide[i] - Vec2(0.f, m_narrow ? drop : 0.f);
  if (buttons) {
    buttons->perLine = m_narrow ? narrowPerLine : m_widePerLine;
    buttons->Arrange();  // at once: the stack may have arranged itself earlier in this late work
  }
}

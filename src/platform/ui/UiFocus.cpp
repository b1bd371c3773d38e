#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "platform/input/Input.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

struct UiFocus::Candidate {
  Button* button;
  Rect rect;       // screen pixels
  uint64_t since;  // the poll it became pressable at
  Vec2 corner;     // the screen's bottom-right corner
  bool inView;     // not scrolled wholly out of its mask
};

namespace {
using Candidate = UiFocus::Candidate;

constexpr std::pair<GamepadButton, Vec2> kMoves[] = {
    {GamepadButton::DPadUp, {0.f, 1.f}},
    {GamepadButton::DPadDown, {0.f, -1.f}},
    {GamepadButton::DPadLeft, {-1.f, 0.f}},
    {GamepadButton::DPadRight, {1.f, 0.f}},
};
constexpr float kMisalignmentWeight = 2.f;

Rect PixelRect(const UiPressable& p) {
  const float s = p.canvas->ScaleFactor(p.canvas->Screen());
  const Rect r = p.button->Object().Get<UiRect>()->CanvasRect();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// size of the rect along an axis (a unit axis of the screen)
float Extent(const Rect& r, Vec2 axis) { return std::abs(axis.x) * r.width + std::abs(axis.y) * r.height; }

// A focus that starts goes where the player's attention just went: to the buttons that came on
// screen last (a panel that opened, the tasks just offered), and among them to the one nearest
// the bottom-right corner, where the task buttons sit under the right thumb.
const Candidate* DefaultFocus(const std::vector<Candidate>& candidates) {
  uint64_t newest = 0;
  for (const Candidate& c : candidates)
    if (c.inView) newest = std::max(newest, c.since);
  const Candidate* best = nullptr;
  float bestDistance = 0.f;
  for (const Candidate& c : candidates) {
    if (c.since != newest || !c.inView) continue;
    const float d = glm::length(c.rect.Center() - c.corner);
    if (!best || d < bestDistance) {
      best = &c;
      bestDistance = d;
    }
  }
  return best;
}

// The button the d-pad moves to from `from` in `dir`: one in the same row or column (the rects
// overlap across the direction) first, the nearest along it; else the nearest within 45 degrees
// of the direction, misalignment counting double. Ties go to the first in drawing order, so the
// choice never depends on anything but the layout. nullptr when nothing lies that way.
const Candidate* Neighbour(const std::vector<Candidate>& candidates, const Candidate& from, Vec2 dir) {
  const Vec2 across{dir.y, -dir.x};
  const Candidate* best = nullptr;
  std::pair<int, float> bestRank;
  for (const Candidate& c : candidates) {
    if (&c == &from) continue;
    const Vec2 offset = c.rect.Center() - from.rect.Center();
    const float along = glm::dot(offset, dir), off = std::abs(glm::dot(offset, across));
    if (along <= 0.f) continue;
    const bool aligned = off < (Extent(from.rect, across) + Extent(c.rect, across)) * 0.5f;
    if (!aligned && off > along) continue;
    const std::pair<int, float> rank = aligned ? std::pair{0, along} : std::pair{1, along + kMisalignmentWeight * off};
    if (!best || rank < bestRank) {
      best = &c;
      bestRank = rank;
    }
  }
  return best;
}
}  // namespace

// Keeps when each pressable button came on screen; the list is walked only when it changed.
void UiFocus::track(Engine& engine) {
  const uint64_t version = UiPressableVersion(engine);
  if (version == m_shownVersion) return;
  std::vector<Shown> shown;
  for (const UiPressable& p : UiPressableButtons(engine)) {
    const auto before = std::find_if(m_shown.begin(), m_shown.end(), [&](const Shown& s) { return s.button == p.button; });
    shown.push_back({p.button, before != m_shown.end() ? before->since : m_poll});
  }
  m_shown = std::move(shown);
  m_shownVersion = version;
}

std::vector<UiFocus::Candidate> UiFocus::candidates(Engine& engine) const {
  std::vector<Candidate> out;
  const std::vector<UiPressable> pressable = UiPressableButtons(engine);
  out.reserve(pressable.size());
  for (size_t i = 0; i < pressable.size(); ++i) {
    const UiPressable& p = pressable[i];
    const Rect r = p.button->Object().Get<UiRect>()->CanvasRect();
    const bool inView = !p.clipped || Intersect(r, p.clip).width * Intersect(r, p.clip).height > 0.f;
    out.push_back({p.button, PixelRect(p), i < m_shown.size() ? m_shown[i].since : m_poll, {p.canvas->Screen().x, 0.f}, inView});
  }
  return out;
}

void UiFocus::Poll(Engine& engine, const InputSystem& input) {
  ++m_poll;
  track(engine);  // kept for every device: a later focus starts from it
  const bool captured = input.CursorCaptured();
  const bool cursorFreed = m_cursorWasCaptured && !captured;
  m_cursorWasCaptured = captured;
  if (input.GameInputBlocked() || input.LastDevice() != InputDevice::Gamepad) {
    Clear();
    return;
  }

  const std::vector<Candidate> candidates = this->candidates(engine);
  const auto at = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.button == Focused(); });
  const bool panelOpened =
      cursorFreed && std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.since == m_poll; });
  if (at == candidates.end() || panelOpened) {
    // a focus that starts or jumps is shown before it takes presses: a press meant for a button
    // that went away must not land on another one
    const Candidate* start = DefaultFocus(candidates);
    focus(start ? start->button : nullptr);
    return;
  }

  const Candidate* current = &*at;
  for (const auto& [pad, dir] : kMoves)
    if (input.PadPressed(pad))
      if (const Candidate* next = Neighbour(candidates, *current, dir)) current = next;
  focus(current->button);
  if (input.PadPressed(GamepadButton::West) || (!captured && input.PadPressed(GamepadButton::South))) current->button->Click();
}

void UiFocus::focus(Button* button) {
  if (Button* old = Focused(); old && old != button) old->focused = false;
  if (button) button->focused = true;
  m_focused = button;
}

void UiFocus::Clear() { focus(nullptr); }

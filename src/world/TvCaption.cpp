/*
 * Turns the shop's open flags and the clock's day into one of the caption's texts. A frame packs
 * them into one number, and a change of that number makes it ask for the line and hand it on.
 */
#include "world/TvCaption.h"

#include "store/StoreManager.h"
#include "world/EnvironmentManager.h"
#include "world/OnScreenDescription.h"

namespace {
const StoreManager* StoreOf(const StoreManager* given) { return given ? given : StoreManager::Instance; }
const EnvironmentManager* ClockOf(const EnvironmentManager* given) { return given ? given : EnvironmentManager::Instance; }
}  // namespace

std::string TvCaption::Line() const {
  const StoreManager* store = StoreOf(Store);
  if (!store) return {};
  if (store->isOpen) {
    if (OpenLines.empty()) return ShutLine;
    const EnvironmentManager* clock = ClockOf(Clock);
    const int day = clock ? clock->CurrentDay : 0;
    const int n = int(OpenLines.size());
    // A negative day still lands in the list: with 7 lines, day -1 gives -1, then 6, the last
    // line.
    return OpenLines[size_t(((day % n) + n) % n)];
  }
  return store->canOpen ? ShutLine : NightLine;
}

void TvCaption::OnFrame() {
  const StoreManager* store = StoreOf(Store);
  if (!Caption || !store) return;
  // a frame's check is three values; the line is made only when they change
  const EnvironmentManager* clock = ClockOf(Clock);
  // Open, able to open, on day 0 gives 1 + 2 + 4 = 7; without a clock it stays within 0 to 3.
  const int state = (store->isOpen ? 1 : 0) + (store->canOpen ? 2 : 0) + 4 * (clock ? clock->CurrentDay + 1 : 0);
  if (state == m_state) return;
  m_state = state;
  Caption->ShowDesc(Line());
}

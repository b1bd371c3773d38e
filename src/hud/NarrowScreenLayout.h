#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class Canvas;
class StackLayout;
class UiRect;

// Lays the HUD out for a narrow screen (a phone held upright): the boxes in the middle of the top
// bar go down to a row of their own below the corner boxes, and what hangs below the bar (the
// message boxes) goes down with them; the task buttons stack higher before starting a second
// column. Checked each late frame, before the stack arranges its buttons.
class NarrowScreenLayout : public Component {
 public:
  // scene data
  Canvas* canvas = nullptr;
  float narrowerThan = 1300.f;   ///< canvas units of width below which the layout is narrow
  float drop = 100.f;            ///< canvas units the lowered rects go down by
  StackLayout* buttons = nullptr;
  int narrowPerLine = 8;         ///< task buttons in a column on a narrow screen

  bool Narrow() const { return m_narrow; }
  // One of the bar's middle boxes, or something that hangs below the bar, goes down on a narrow
  // screen; where it stands now is where it stands on a wide one. Panels built after the HUD
  // (the deliveries' box) add themselves here.
  void Lower(UiRect* rect);
  void Arrange();

 protected:
  void OnLateFrame() override { Arrange(); }

 private:
  std::vector<UiRect*> m_lowered;
  std::vector<Vec2> m_wide;  // the lowered rects' positions on a wide screen
  int m_widePerLine = -1;
  bool m_narrow = false;
};

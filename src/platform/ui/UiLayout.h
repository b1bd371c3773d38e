#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class UiRect;

// Lines up the shown children of its object: the first at `first`, each next
// one `step` on, and after `perLine` children a new line `lineStep` from the
// start of the last one. Hidden children take no place, so the shown ones close
// up. Children keep their anchors and sizes; only their positions are set, each
// late frame (before drawing).
class StackLayout : public Component {
 public:
  Vec2 first{0.f, 0.f};  ///< canvas units from the children's anchor
  Vec2 step{0.f, 100.f};
  int perLine = 0;  ///< 0: all in one line
  Vec2 lineStep{0.f, 0.f};

  void Arrange();

 protected:
  void OnLateFrame() override { Arrange(); }

 private:
  // each child's rect, found again when the children or the widgets change (arranged every frame)
  std::vector<std::pair<const Placement*, UiRect*>> m_rects;
  uint64_t m_shape = 0;
};

// Lines up the shown children of its object in rows, left to right and top to bottom, as many
// to a row as fit the object's width (at least one); every child takes a cell of `cell` size.
// Children are anchored at the object's top-left corner; their positions are set each late frame.
class FlowLayout : public Component {
 public:
  Vec2 cell{300.f, 400.f};  ///< canvas units
  Vec2 spacing{20.f, 20.f};
  Vec2 padding{20.f, 20.f};  ///< from the left and top edges

  void Arrange();
  int Columns() const;  // cells in a row at the object's present width

 protected:
  void OnLateFrame() override { Arrange(); }
};

// Gives its object's rect one of two layouts by the shape of the screen: `wide` when the canvas
// is at least as wide as it is tall, `tall` otherwise (a phone held upright). Applied each late
// frame, before the layouts that read the rect.
class OrientationLayout : public Component {
 public:
  struct Spot {
    Vec2 anchorMin{0.f, 0.f}, anchorMax{1.f, 1.f};
    Vec2 position{0.f, 0.f};  ///< anchoredPosition
    Vec2 size{0.f, 0.f};      ///< sizeDelta
  };
  Spot wide, tall;

  void Apply();

 protected:
  void OnLateFrame() override { Apply(); }
};

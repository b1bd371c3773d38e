#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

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
};

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/render/Material.h"

// The television by the counter: plays the 4 x 8 frames of its screen picture through the
// texture offset of its renderer's second material, 0.075 seconds a frame, while it is on.
class TV : public Component {
 public:
  MaterialPtr Tv;        ///< the screen, taken at start
  bool isTvOnn = true;   ///< keeps playing; switched off, it stops at the end of the loop

  void TurnTV(bool Avtivate) { isTvOnn = Avtivate; }

 protected:
  void OnStart() override;

 private:
  Sequence play();
};

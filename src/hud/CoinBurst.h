#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

class UiRect;

// The little coin that rises from the coin display when coins come in: shown,
// it floats up and fades over `duration` real seconds (it plays on while the
// day summary stops the clock), then hides itself. Showing it again starts it
// over.
class CoinBurst : public Component {
 public:
  float duration = 0.9f;  ///< seconds
  float rise = 70.f;      ///< canvas units over the whole flight

 protected:
  void OnEnabled() override;
  void OnFrame() override;

 private:
  void apply();
  float m_age = 0.f;
  Vec2 m_home{0.f, 0.f};
  bool m_homeKnown = false;
};

#pragma once
#include "platform/core/Engine.h"
#include "platform/math/Math.h"

class FixedView;

// The camera director: after the frame's late work it puts the main camera where it should
// look from — the winning fixed view, else the camera's follow target — blending over a short
// time whenever that choice changes. It runs with and without a window, so rays cast from the
// camera behave the same in both.
class CameraSystem : public EngineSystem {
 public:
  SystemSlot Slot() const override { return SystemSlot::Camera; }
  float defaultBlend = 0.4f;  ///< seconds, real time (blends finish while the game is paused)

  bool Blending() const { return m_blendLeft > 0.f; }

  void AfterLateFrame() override;
  void SceneLoaded(Scene& scene) override;

 private:
  const void* m_source = nullptr;  // the view (or camera, when following) last aimed at; compared, never read
  bool m_snap = true;              // the next placement jumps without a blend
  float m_blendLength = 0.f, m_blendLeft = 0.f;
  Vec3 m_fromPosition{0.f};
  Quat m_fromRotation{1.f, 0.f, 0.f, 0.f};
  float m_fromFov = 60.f;
};

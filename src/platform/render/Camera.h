#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/CameraView.h"
#include "platform/physics/Physics.h"

class Placement;

// A camera. Its object's placement is where it looks from (forward +z); the camera director
// moves it every frame to the shown fixed view, or to its follow target (the player's eyes).
class Camera : public Component {
 public:
  // scene data
  float fieldOfView = 60.f;     ///< vertical, degrees. [Limit: 1..179]
  float nearClipPlane = 0.05f;  ///< metres
  float farClipPlane = 300.f;   ///< metres
  Placement* followTarget = nullptr;  ///< where it stands when no fixed view is shown; none: stays put

  // The camera tagged "MainCamera", else the first enabled camera; nullptr without one.
  static Camera* Main();
  static const std::vector<Camera*>& Live() { return s_live; }

  // The field of view used this frame (a fixed view may change it while it is shown).
  float CurrentFieldOfView() const { return m_currentFov > 0.f ? m_currentFov : fieldOfView; }
  Mat4 ViewMatrix() const;                    // for drawing: our left-handed frame with z flipped
  Mat4 ProjectionMatrix(float aspect) const;  // width / height
  CameraView View() const;                    // where it stands and what it sees, for rays
  // Screen points are pixels from the bottom-left corner of Screen (see platform/input); rays
  // start at the camera.
  Ray ScreenPointToRay(Vec2 screenPoint) const;
  Ray ViewportPointToRay(Vec2 viewport) const;  // 0..1 across, 0..1 up
  Vec3 WorldToScreenPoint(const Vec3& world) const;  // x, y pixels; z metres in front of the camera

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class CameraSystem;
  static inline std::vector<Camera*> s_live;
  float m_currentFov = -1.f;
};

// A fixed camera view (the counter's, the cash and card close-ups, the laptop's screen). While
// its object is shown it takes over the main camera, blending there; hidden, the camera blends
// back. With several shown, the highest priority wins, then the one shown last.
class FixedView : public Component {
 public:
  // scene data
  int priority = 10;
  float fieldOfView = 0.f;  ///< degrees; 0 keeps the camera's own
  float blendTime = -1.f;   ///< seconds to blend in; negative: the director's default

  static FixedView* Showing();  // the view that wins now, or nullptr

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static inline std::vector<FixedView*> s_live;
  static inline uint64_t s_shownCounter = 0;
  uint64_t m_shownOrder = 0;
};

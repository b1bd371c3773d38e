#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

class Placement;
struct TweenState;

// Easing of a tween's progress (0..1 → 0..1).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack };
float EaseValue(Ease ease, float t);

// Controls one tween. Tweens run in game time (the time scale 0 holds them) and are dropped
// when their object is freed. A finished tween stays restartable unless it auto-kills.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenState> state) : m_state(std::move(state)) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(std::function<float(float)> curve);  // e.g. an authored easing curve
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetAutoKill(bool autoKill);  // true by default: gone once complete
  TweenHandle& OnComplete(std::function<void()> callback);
  void Kill(bool complete = false);  // without completing: the value stays where it is
  void Restart();                    // back to the start values, playing again
  bool IsPlaying() const;
  bool IsActive() const;  // not killed (playing or finished-and-kept)

 private:
  std::shared_ptr<TweenState> m_state;
};

namespace Tweens {
TweenHandle Move(Placement& target, const Vec3& worldTo, float duration);
TweenHandle LocalMove(Placement& target, const Vec3& localTo, float duration);
TweenHandle Rotate(Placement& target, const Vec3& worldEulerTo, float duration);   // shortest way
TweenHandle LocalRotate(Placement& target, const Vec3& localEulerTo, float duration);
// Scale swings around its current value by up to `punch` and settles back: vibrato is the
// number of swings, elasticity (0..1) how far it swings back past the start.
TweenHandle PunchScale(Placement& target, const Vec3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.f);
void KillAll(Placement& target, bool complete = false);
}  // namespace Tweens

// The engine's running tweens, advanced once a frame.
class TweenSet {
 public:
  void Add(std::shared_ptr<TweenState> tween);
  void Advance(float deltaTime);
  void KillAll(const Placement& target, bool complete);
  int Count() const;

 private:
  std::vector<std::shared_ptr<TweenState>> m_tweens;
  int m_walking = 0;
};

/*
 * Animates a Placement's position, rotation or scale over time. A factory in Tweens records the
 * start and end values in a shared state and puts it in the engine's TweenSet; Advance then moves
 * it forward and writes the eased value to the target. The set and the caller's handle share that
 * state, so setters chained on the returned handle change the tween already in the set. The
 * object's life token is held weakly and has to be checked before the raw target pointer is used.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

enum class TweenKind { Move, LocalMove, Rotate, LocalRotate, PunchScale };

// The meaning of `to` depends on the kind: an end position for the moves, but for PunchScale the
// swing added to the resting scale in `from`. `elapsed` excludes the delay; `delay` is kept beside
// `delayLeft` so that a restart can wait again.
struct TweenState {
  Placement* target = nullptr;
  std::weak_ptr<const void> life;
  TweenKind kind = TweenKind::Move;
  Vec3 from{0.f}, to{0.f};
  Quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
  int vibrato = 10;
  float elasticity = 1.f;
  float duration = 0.f, elapsed = 0.f, delay = 0.f, delayLeft = 0.f;
  std::function<float(float)> curve;
  Ease ease = Ease::OutQuad;
  std::function<void()> onComplete;
  bool playing = true, autoKill = true, killed = false;

  bool alive() const { return !killed && !life.expired(); }
  float eased(float t) const { return curve ? curve(t) : EaseValue(ease, t); }

  // Callers check alive() first, since the target is dereferenced here unconditionally. The exact
  // end value matters for a custom curve, which need not return 1 at the end.
  void apply(float t) {  // t is raw progress 0..1
    Placement& p = *target;
    const bool done = t >= 1.f;  // a finished tween stands exactly on its end value
    switch (kind) {
      case TweenKind::Move: p.SetPosition(done ? to : Math::Lerp(from, to, eased(t))); break;
      case TweenKind::LocalMove: p.SetLocalPosition(done ? to : Math::Lerp(from, to, eased(t))); break;
      case TweenKind::Rotate: p.SetRotation(done ? qTo : glm::slerp(qFrom, qTo, eased(t))); break;
      case TweenKind::LocalRotate: p.SetLocalRotation(done ? qTo : glm::slerp(qFrom, qTo, eased(t))); break;
      case TweenKind::PunchScale: {
        // A sine under a linearly shrinking envelope. With vibrato 10, t = 0.05 gives 0.95 and t =
        // 0.15 gives -0.85, which elasticity 0.5 reduces to -0.425. The ease plays no part.
        float swing = t >= 1.f ? 0.f : (1.f - t) * std::sin(Math::Pi * float(std::max(1, vibrato)) * t);
        if (swing < 0.f) swing *= elasticity;
        p.SetLocalScale(from + to * swing);
        break;
      }
    }
  }

  void rewind() {
    elapsed = 0.f;
    delayLeft = delay;
    playing = true;
    apply(0.f);
  }

  // The end value is written before the callback runs, so the callback sees the final pose.
  // `playing` is cleared first too: if it is true again afterwards, the callback restarted the
  // tween, and auto-kill must spare it.
  void complete() {
    apply(1.f);
    playing = false;
    if (onComplete) {
      auto callback = onComplete;  // the callback may restart or kill this tween
      callback();
    }
    if (autoKill && !playing) killed = true;
  }
};

float EaseValue(Ease ease, float t) {
  t = Math::Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
    case Ease::OutCubic: { const float u = t - 1.f; return u * u * u + 1.f; }
    case Ease::InOutSine: return 0.5f * (1.f - std::cos(Math::Pi * t));
    // Overshoots before settling: t = 0.5 gives about 1.088. Math::Lerp doesn't clamp, so the
    // target really passes its end value.
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1.f, u = t - 1.f;
      return 1.f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

// ---- handle -----------------------------------------------------------------------------------
TweenHandle& TweenHandle::SetEase(Ease ease) {
  // A curve takes precedence over the ease, so it has to be cleared for the ease to count.
  if (m_state) { m_state->ease = ease; m_state->curve = nullptr; }
  return *this;
}
TweenHandle& TweenHandle::SetEase(std::function<float(float)> curve) {
  if (m_state) m_state->curve = std::move(curve);
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Also resets the running countdown, so a tween already under way pauses for this long and then
  // continues from its elapsed time.
  if (m_state) m_state->delay = m_state->delayLeft = std::max(0.f, seconds);
  return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
  if (m_state) m_state->autoKill = autoKill;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (m_state) m_state->onComplete = std::move(callback);
  return *this;
}
void TweenHandle::Kill(bool complete) {
  if (!m_state || !m_state->alive()) return;
  // A finished tween that was kept isn't completed again, so its callback doesn't fire twice. The
  // kill below holds even if the callback restarted the tween.
  if (complete && m_state->playing) m_state->complete();
  m_state->killed = true;
}
void TweenHandle::Restart() {
  if (!m_state || !m_state->alive()) return;
  m_state->rewind();
}
bool TweenHandle::IsPlaying() const { return m_state && m_state->alive() && m_state->playing; }
bool TweenHandle::IsActive() const { return m_state && m_state->alive(); }

// ---- set ----------------------------------------------------------------------------------------
void TweenSet::Add(std::shared_ptr<TweenState> tween) { m_tweens.push_back(std::move(tween)); }

void TweenSet::Advance(float dt) {
  ++m_walking;
  // Callbacks may add tweens and reallocate the vector, hence the index, the size read anew on
  // each pass and the shared_ptr copy. A tween added this way is advanced in the same walk.
  for (size_t i = 0; i < m_tweens.size(); ++i) {
    std::shared_ptr<TweenState> t = m_tweens[i];
    if (!t->alive() || !t->playing) continue;
    float step = dt;
    if (t->delayLeft > 0.f) {
      t->delayLeft -= dt;
      if (t->delayLeft > 0.f) continue;
      // With 0.01 s of delay left and a 0.016 s frame, delayLeft becomes -0.006 and the tween
      // advances 0.006 s.
      step = -t->delayLeft;  // the part of this frame after the delay ran out
      t->delayLeft = 0.f;
    }
    t->elapsed += step;
    // Testing for a zero duration first keeps the division below from dividing by zero.
    if (t->duration <= 0.f || t->elapsed >= t->duration) t->complete();
    else t->apply(t->elapsed / t->duration);
  }
  --m_walking;
  std::erase_if(m_tweens, [](const auto& t) { return !t->alive(); });
}

// Only marks tweens as killed; the next Advance erases them, and Count skips them until then.
void TweenSet::KillAll(const Placement& target, bool complete) {
  for (size_t i = 0; i < m_tweens.size(); ++i) {
    std::shared_ptr<TweenState> t = m_tweens[i];
    if (t->target == &target && t->alive()) TweenHandle(t).Kill(complete);
  }
}

int TweenSet::Count() const {
  return int(std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) { return t->alive(); }));
}

// ---- factories -------------------------------------------------------------------------------------
namespace {
// Start values are captured here, not when a delay ends, so a delayed tween still starts from the
// pose at launch. A negative duration becomes 0 and completes on the first advance that reaches it
// after any delay.
TweenHandle Launch(Placement& target, TweenKind kind, float duration, auto&& setup) {
  Engine* engine = &target.Object().GetEngine();
  auto t = std::make_shared<TweenState>();
  t->target = &target;
  t->life = target.Object().LifeToken();
  t->kind = kind;
  t->duration = std::max(0.f, duration);
  target.BringUpToDate();  // a tween starts from, and then writes, the pose as it stands
  setup(*t);
  engine->Tweens().Add(t);
  return TweenHandle(t);
}
}  // namespace

namespace Tweens {
TweenHandle Move(Placement& p, const Vec3& to, float d) {
  return Launch(p, TweenKind::Move, d, [&](TweenState& t) { t.from = p.Position(); t.to = to; });
}
TweenHandle LocalMove(Placement& p, const Vec3& to, float d) {
  return Launch(p, TweenKind::LocalMove, d, [&](TweenState& t) { t.from = p.localPosition; t.to = to; });
}
TweenHandle Rotate(Placement& p, const Vec3& euler, float d) {
  return Launch(p, TweenKind::Rotate, d, [&](TweenState& t) {
    t.qFrom = p.Rotation();
    t.qTo = Math::FromEuler(euler);
    // q and -q are the same rotation, so the flip changes the path but not the end pose. From yaw
    // 0 to yaw 270 the dot product is about -0.707, and the turn goes 90 degrees backwards.
    if (glm::dot(t.qFrom, t.qTo) < 0.f) t.qTo = -t.qTo;  // the short way round
  });
}
TweenHandle LocalRotate(Placement& p, const Vec3& euler, float d) {
  return Launch(p, TweenKind::LocalRotate, d, [&](TweenState& t) {
    t.qFrom = p.localRotation;
    t.qTo = Math::FromEuler(euler);
    if (glm::dot(t.qFrom, t.qTo) < 0.f) t.qTo = -t.qTo;
  });
}
TweenHandle PunchScale(Placement& p, const Vec3& punch, float d, int vibrato, float elasticity) {
  return Launch(p, TweenKind::PunchScale, d, [&](TweenState& t) {
    t.from = p.localScale;
    t.to = punch;
    t.vibrato = vibrato;
    t.elasticity = Math::Clamp01(elasticity);
    t.ease = Ease::Linear;
  });
}
void KillAll(Placement& target, bool complete) { target.Object().GetEngine().Tweens().KillAll(target, complete); }
}  // namespace Tweens

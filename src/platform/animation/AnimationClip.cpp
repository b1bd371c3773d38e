#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/core/Placement.h"

namespace {
// The keys around `time` and how far between them it is (0..1), or nothing without keys.
struct Between {
  const Keyframe* a;
  const Keyframe* b;
  float t;
};

std::optional<Between> Find(const std::vector<Keyframe>& keys, float time, const std::optional<EasingCurve>& ease) {
  if (keys.empty()) return std::nullopt;
  if (time <= keys.front().time) return Between{&keys.front(), &keys.front(), 0.f};
  if (time >= keys.back().time) return Between{&keys.back(), &keys.back(), 0.f};
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe* b = &*next;
  const Keyframe* a = b - 1;
  float t = b->time > a->time ? (time - a->time) / (b->time - a->time) : 1.f;
  if (ease) t = ease->Evaluate(t);
  return Between{a, b, t};
}
}  // namespace

void AnimationClip::Sample(float time, const std::vector<Placement*>& targets) const {
  for (size_t i = 0; i < tracks.size() && i < targets.size(); ++i) {
    Placement* target = targets[i];
    if (!target) continue;
    const ClipTrack& track = tracks[i];
    if (auto p = Find(track.position, time, track.ease)) target->localPosition = Math::Lerp(p->a->value, p->b->value, p->t);
    if (auto s = Find(track.scale, time, track.ease)) target->localScale = Math::Lerp(s->a->value, s->b->value, s->t);
    if (auto r = Find(track.rotation, time, track.ease))
      target->localRotation = glm::normalize(glm::slerp(Math::FromEuler(r->a->value), Math::FromEuler(r->b->value), r->t));
  }
}

Placement* AnimationClip::FindTarget(Placement& root, std::string_view path) {
  Placement* at = &root;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

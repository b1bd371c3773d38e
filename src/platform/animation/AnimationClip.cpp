/*
 * Poses the parts of a body from keyframed tracks at a given time. Sample pairs each track with
 * the target of the same index, and sampleTrack looks up the surrounding keys and blends them. A
 * channel without keys leaves that part of the placement untouched.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/core/Placement.h"
#include "platform/core/Ref.h"

namespace {
// The keys around `time` and how far between them it is (0..1), or nothing without keys.
struct Between {
  const Keyframe* a;
  const Keyframe* b;
  float t;
};

std::optional<Between> Find(const std::vector<Keyframe>& keys, float time, const std::optional<EasingCurve>& ease) {
  if (keys.empty()) return std::nullopt;
  // Outside the keyed range the end key is held: both pointers name it and t is 0.
  if (time <= keys.front().time) return Between{&keys.front(), &keys.front(), 0.f};
  if (time >= keys.back().time) return Between{&keys.back(), &keys.back(), 0.f};
  // Finds the first key after `time`; the returns above guarantee that it exists and has a
  // predecessor. With keys at 0, 1 and 3, time 1.5 gives the keys at 1 and 3 and t = 0.25.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe* b = &*next;
  const Keyframe* a = b - 1;
  float t = b->time > a->time ? (time - a->time) / (b->time - a->time) : 1.f;
  if (ease) t = ease->Evaluate(t);
  return Between{a, b, t};
}
}  // namespace

const std::vector<Quat>& AnimationClip::turns(size_t track) const {
  if (m_turns.size() != tracks.size()) m_turns.assign(tracks.size(), {});
  std::vector<Quat>& q = m_turns[track];
  // Only a changed key count rebuilds the list, so rotation values must not be edited once the
  // clip has been sampled.
  if (q.size() != tracks[track].rotation.size()) {
    q.clear();
    for (const Keyframe& k : tracks[track].rotation) q.push_back(Math::FromEuler(k.value));
  }
  return q;
}

void AnimationClip::sampleTrack(size_t i, float time, Placement& target) const {
  const ClipTrack& track = tracks[i];
  if (auto p = Find(track.position, time, track.ease)) target.SetLocalPosition(Math::Lerp(p->a->value, p->b->value, p->t));
  if (auto s = Find(track.scale, time, track.ease)) target.SetLocalScale(Math::Lerp(s->a->value, s->b->value, s->t));
  if (auto r = Find(track.rotation, time, track.ease)) {
    const std::vector<Quat>& q = turns(i);
    // Find returns pointers into track.rotation, so their offset is also the index into the
    // converted turns.
    const Quat& a = q[size_t(r->a - track.rotation.data())];
    const Quat& b = q[size_t(r->b - track.rotation.data())];
    target.SetLocalRotation(r->a == r->b ? a : glm::normalize(glm::slerp(a, b, r->t)));
  }
}

void AnimationClip::Sample(float time, const std::vector<Placement*>& targets) const {
  for (size_t i = 0; i < tracks.size() && i < targets.size(); ++i)
    if (targets[i]) sampleTrack(i, time, *targets[i]);
}

void AnimationClip::Sample(float time, const std::vector<Ref<Placement>>& targets) const {
  for (size_t i = 0; i < tracks.size() && i < targets.size(); ++i)
    if (Placement* t = targets[i].get()) sampleTrack(i, time, *t);
}

// "Body/Arm" looks up Body, then Arm under it; the first missing name ends the walk with null.
Placement* AnimationClip::FindTarget(Placement& root, std::string_view path) {
  Placement* at = &root;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

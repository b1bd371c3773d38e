#include "platform/animation/ClipPlayhead.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace {
constexpr int kMaxLoopsPerAdvance = 64;  // a tiny looping clip on a huge step fires this many rounds at most
}

ClipPlayhead::~ClipPlayhead() { releaseTargets(); }

void ClipPlayhead::Start(std::shared_ptr<const AnimationClip> clip, Placement& root) {
  Pose();  // the last pose of the clip before goes on as it would have
  releaseTargets();
  ++m_generation;
  m_clip = std::move(clip);
  m_time = 0.0;
  m_begun = false;
  m_targets.clear();
  m_eventOrder.clear();
  if (!m_clip) return;
  for (const ClipTrack& track : m_clip->tracks) m_targets.emplace_back(AnimationClip::FindTarget(root, track.target));
  claimTargets();
  for (size_t i = 0; i < m_clip->events.size(); ++i) m_eventOrder.push_back(i);
  std::stable_sort(m_eventOrder.begin(), m_eventOrder.end(),
                   [&](size_t a, size_t b) { return m_clip->events[a].time < m_clip->events[b].time; });
}

void ClipPlayhead::Stop() {
  Pose();
  releaseTargets();
  ++m_generation;
  m_clip.reset();
  m_targets.clear();
  m_eventOrder.clear();
}

void ClipPlayhead::claimTargets() {
  for (const Ref<Placement>& r : m_targets)
    if (Placement* t = r.get(); t && t->OwedBy() != this) {
      t->BringUpToDate();  // what another animation owed it goes on before this one takes over
      t->SetOwedBy(this);
    }
}

void ClipPlayhead::releaseTargets() {
  for (const Ref<Placement>& r : m_targets)
    if (Placement* t = r.get(); t && t->OwedBy() == this) t->SetOwedBy(nullptr);
}

double ClipPlayhead::normalizedTime() const {
  if (!m_clip) return m_time;  // a state without a clip counts one second as its length
  return m_time / std::max(double(m_clip->length), 1e-6);
}

bool ClipPlayhead::IsFinished() const {
  return m_clip && !m_clip->loop && m_time >= double(m_clip->length);
}

double ClipPlayhead::ClipTime(double time) const {
  const double length = std::max(double(m_clip->length), 1e-6);
  return m_clip->loop ? std::fmod(time, length) : std::min(time, length);
}

void ClipPlayhead::Advance(double seconds, const Component& owner) {
  if (!(seconds > 0.0)) return;
  if (!m_clip) {
    m_time += seconds;
    return;
  }
  const AnimationClip& clip = *m_clip;
  const double length = std::max(double(clip.length), 1e-6);
  const double from = m_time;
  if (!clip.loop && from >= length) return;  // over: the last pose stays as it is
  const double to = clip.loop ? from + seconds : std::min(from + seconds, length);
  const bool firstMove = !m_begun;
  m_time = to;
  m_begun = true;

  if (!m_eventOrder.empty()) {
    const std::shared_ptr<const AnimationClip> hold = m_clip;  // an event may start another clip
    const uint32_t generation = m_generation;
    const long firstLoop = clip.loop ? long(std::floor(from / length)) : 0;
    const long lastLoop = clip.loop ? std::min(long(std::floor(to / length)), firstLoop + kMaxLoopsPerAdvance) : 0;
    for (long loop = firstLoop; loop <= lastLoop; ++loop)
      for (size_t k = 0; k < m_eventOrder.size(); ++k) {  // unchanged unless the generation changes
        const AnimationEvent& e = clip.events[m_eventOrder[k]];
        const double at = double(loop) * length + double(e.time);
        const bool passed = (from < at || (firstMove && at == 0.0)) && at <= to;
        if (!passed || e.time > clip.length || !e.call) continue;
        e.call(owner.Object());
        if (m_generation != generation || !owner.IsActiveAndEnabled()) return;
      }
  }
  m_owedTime = m_time;
  owed = true;
  for (const Ref<Placement>& r : m_targets)  // what watches a part (the physics, a held card) hears of it now
    if (Placement* t = r.get()) t->NoteOwed();
}

void ClipPlayhead::Pose() {
  if (!owed) return;
  owed = false;
  if (m_clip) m_clip->Sample(float(ClipTime(m_owedTime)), m_targets);
}

void ClipPlayhead::PoseAtEnd() {
  owed = false;
  if (m_clip) m_clip->Sample(m_clip->length, m_targets);
}

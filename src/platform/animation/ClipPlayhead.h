#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Placement.h"
#include "platform/core/Ref.h"

class Component;

// Plays one clip on an object: keeps the time, fires the events passed over and poses the
// body. Shared by the animation controller and the clip player.
//
// Posing waits until it is looked at: Advance only owes the body the pose of the new time, and
// the parts the clip moves bring it in (Placement's owed values) as soon as anything reads them,
// or a world value under them: the renderer drawing them, the physics moving what they hold,
// game code reading a hand. Events fire at their times all the same; the values read are the
// ones posing at once would have given.
class ClipPlayhead final : public OwedLocals {
 public:
  ClipPlayhead() = default;
  ClipPlayhead(const ClipPlayhead&) = delete;
  ClipPlayhead& operator=(const ClipPlayhead&) = delete;
  ~ClipPlayhead();

  void Start(std::shared_ptr<const AnimationClip> clip, Placement& root);  // at time 0, nothing fired yet
  void Stop();  // the pose stays as it was last owed

  // Moves on by `seconds` of clip time (speed already applied; <= 0 holds the pose and fires
  // nothing). Events passed over fire in time order, each loop round again; one at time 0 fires
  // on the first move. Stops early if an event hides the owner or restarts this playhead (then
  // the pose stays as it was before this move, as it would have, posed at once).
  void Advance(double seconds, const Component& owner);
  void Pose();       // puts on the owed pose now, if any
  void PoseAtEnd();  // the body as at the end of the clip

  const AnimationClip* Clip() const { return m_clip.get(); }
  double time() const { return m_time; }       // seconds since the start, loops counted
  double normalizedTime() const;               // time / length, loops counted (2.5: half way through the third)
  bool IsFinished() const;                     // a clip that does not loop has reached its end

 private:
  void Bring() override { Pose(); }
  double ClipTime(double time) const;  // within the clip's length
  void claimTargets();
  void releaseTargets();

  std::shared_ptr<const AnimationClip> m_clip;
  std::vector<Ref<Placement>> m_targets;   // per track
  std::vector<size_t> m_eventOrder;        // event indices by time
  double m_time = 0.0;
  double m_owedTime = 0.0;                 // the time the owed pose is of
  bool m_begun = false;                    // events at time 0 have had their chance
  uint32_t m_generation = 0;               // changes with every Start/Stop
};

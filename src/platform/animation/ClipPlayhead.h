#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Ref.h"

class Component;

// Plays one clip on an object: keeps the time, fires the events passed over and poses the
// body. Shared by the animation controller and the clip player.
class ClipPlayhead {
 public:
  void Start(std::shared_ptr<const AnimationClip> clip, Placement& root);  // at time 0, nothing fired yet
  void Stop();

  // Moves on by `seconds` of clip time (speed already applied; <= 0 holds the pose and fires
  // nothing). Events passed over fire in time order, each loop round again; one at time 0 fires
  // on the first move. Stops early if an event hides the owner or restarts this playhead.
  void Advance(double seconds, const Component& owner);
  void Pose() const;        // the body as at the current time
  void PoseAtEnd() const;   // the body as at the end of the clip

  const AnimationClip* Clip() const { return m_clip.get(); }
  double time() const { return m_time; }       // seconds since the start, loops counted
  double normalizedTime() const;               // time / length, loops counted (2.5: half way through the third)
  bool IsFinished() const;                     // a clip that does not loop has reached its end

 private:
  double ClipTime() const;
  std::vector<Placement*> Targets() const;

  std::shared_ptr<const AnimationClip> m_clip;
  std::vector<Ref<Placement>> m_targets;   // per track
  std::vector<size_t> m_eventOrder;        // event indices by time
  double m_time = 0.0;
  bool m_begun = false;                    // events at time 0 have had their chance
  uint32_t m_generation = 0;               // changes with every Start/Stop
};

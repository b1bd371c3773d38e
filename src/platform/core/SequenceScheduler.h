#pragma once
#include <memory>
#include <vector>

#include "platform/core/Sequence.h"

// Keeps the running sequences and resumes them at their moments of the frame.
// Sequences resume in the order they were started.
class SequenceScheduler {
 public:
  ~SequenceScheduler();

  SequenceHandle Start(Sequence sequence, Component* owner);
  void Stop(SequenceState& state);
  void StopOwnedBy(const Component* owner);
  void StopAll();
  int Count() const;  // sequences still running

  // frame moments (called by the engine)
  void ResumeWaiting();     // game, real, next-frame and until waits that are due
  void ResumeEndOfFrame();  // end-of-frame waits
  void SetInFrame(bool inFrame) { m_inFrame = inFrame; }

  // for the awaitables: the frame a wait registered now counts as
  int RegistrationFrame() const;
  int EndOfFrameTarget() const;

 private:
  void resume(const std::shared_ptr<SequenceState>& state);
  void finish(SequenceState& state);
  void prune();

  std::vector<std::shared_ptr<SequenceState>> m_running;
  bool m_inFrame = false;
  bool m_inEndOfFrame = false;
  int m_walking = 0;  // >0 while a resume pass walks m_running: pruning waits
};

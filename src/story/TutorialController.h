#pragma once
#include "platform/core/Component.h"

// The guided first day of a new game. It sits disabled on the store manager's object and the
// store enables it while "TutorialPlayed" is 0. So far it only announces itself when it starts;
// its steps (the grandfather, the first box, the first customer, the first order) are not built.
class TutorialController : public Component {
 public:
  static inline TutorialController* Instance = nullptr;  ///< set when it starts

 protected:
  void OnStart() override;
  void OnDestroyed() override;
};

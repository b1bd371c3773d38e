#pragma once
#include <vector>

#include "platform/core/Component.h"

class Light;
class Placement;

// One street path: waypoint 0 is where a person enters the world, the last where it leaves.
struct path {
  std::vector<Placement*> WayPoints;
};

// The world clock. So far it knows the hour and can skip to the next morning after the day
// summary; the running day, its closing at 22:00, the sky, seasons and wanderers are not built.
class EnvironmentManager : public Component {
 public:
  static inline EnvironmentManager* Instance = nullptr;  ///< set at start

  // scene data
  Light* sun = nullptr;               ///< its local rotation follows the hour
  std::vector<path> WanderingPaths;  ///< the street paths people are released onto

  // state
  float timeOfDay = 6.f;       ///< hours, 0..24
  bool isTimePaused = false;   ///< stopped from the night closing to the morning

  void SkipTimeToNextMorning();  // 06:00, the end-of-day control hidden, the shop openable

 protected:
  void OnStart() override;
  void OnDestroyed() override;
};

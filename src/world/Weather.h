#pragma once
#include "platform/core/Component.h"

class EnvironmentManager;

// Shows the clock's sky over the street: clouds whenever it is not clear, falling rain or snow
// when it rains or snows. Rain and snow are each one still mesh of streaks or flakes, twice as
// tall as the fall it shows, slid down and wrapped round: no particle is moved on its own.
class Weather : public Component {
 public:
  // scene data
  EnvironmentManager* clock = nullptr;
  SceneObject* Clouds = nullptr;
  SceneObject* Rain = nullptr;  ///< its mesh spans 2 x fallHeight upwards from its origin
  SceneObject* Snow = nullptr;
  float fallHeight = 12.f;      ///< metres of fall shown. [Limit: > 0]
  float rainSpeed = 9.f;        ///< metres per second
  float snowSpeed = 1.1f;
  float snowSway = 0.4f;        ///< metres the flakes drift to and fro

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void show();
  int m_shown = -1;  // the climate shown
};

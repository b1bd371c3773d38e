/*
 * Looks up the object named "Clock" and overwrites its start hour, and its wanderer limit with
 * zero when the street is to stay empty.
 */
#include "ClockStart.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "world/EnvironmentManager.h"

void SetUpTestClock(Engine& engine, float startHour, bool streetPeople) {
  SceneObject* o = engine.FindObject("Clock");
  EnvironmentManager* clock = o ? o->Get<EnvironmentManager>() : nullptr;
  if (!clock) return;
  clock->initialTimeOfDay = startHour;
  if (!streetPeople) clock->TotalwanderersLimit = 0;
}

#include "ClockStart.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "world/EnvironmentManager.h"

void SetClockStartHour(Engine& engine, float hour) {
  if (SceneObject* clock = engine.FindObject("Clock"))
    if (EnvironmentManager* c = clock->Get<EnvironmentManager>()) c->initialTimeOfDay = hour;
}

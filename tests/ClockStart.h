#pragma once

class Engine;

// Sets the start hour of the loaded store's clock, before its first frame, so that a test
// knows the hour (and the light) it plays in. Nothing happens in a scene without a clock.
void SetClockStartHour(Engine& engine, float hour);

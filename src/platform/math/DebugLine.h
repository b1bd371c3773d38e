#pragma once
#include "platform/math/Color.h"
#include "platform/math/Math.h"

// One segment of a debug overlay (collider wires, navmesh edges, agent paths), in world space.
struct DebugLine {
  Vec3 from{0.f};
  Vec3 to{0.f};
  Color color;
};

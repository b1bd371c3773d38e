#include "player/CharacterMotor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace {
constexpr int kSlideIterations = 3;
constexpr int kPushIterations = 3;
constexpr float kLateral[] = {-0.9f, -0.45f, 0.f, 0.45f, 0.9f};  // probe offsets across the motion, of the radius
constexpr float kWalkableNormalY = 0.35f;                        // steeper surfaces are walls, not ground
constexpr float kBoundsPad = 1e-3f;                              // metres added round the probes' box

// heights above the feet at which the sides are probed: just over a step, the middle, the head
std::array<float, 3> ProbeHeights(const CharacterMotor::Settings& s) {
  const float low = std::min(s.stepOffset + 2.f * s.skinWidth, s.height * 0.5f);
  return {low, s.height * 0.5f, std::max(low, s.height - s.radius * 0.5f)};
}

Vec3 Flat(Vec3 v) { return {v.x, 0.f, v.z}; }
}  // namespace

// One look for what stands near the probes, instead of a search of the whole world for each
// of their rays: a ray that lies inside the box meets nothing else.
Physics::RayBatch CharacterMotor::near(const Settings& s, Vec3 feet, float out, float low, float high) {
  const Vec3 pad{out + kBoundsPad, 0.f, out + kBoundsPad};
  return Physics::RayBatch(feet + Vec3(0.f, low - kBoundsPad, 0.f) - pad, feet + Vec3(0.f, high + kBoundsPad, 0.f) + pad,
                           s.mask);
}

float CharacterMotor::clearance(const Settings& s, Vec3 feet, Vec3 dir, float range, Vec3& normal) {
  const Vec3 across{dir.z, 0.f, -dir.x};
  float best = range + 1.f;
  const std::array<float, 3> heights = ProbeHeights(s);
  // the probes start up to 0.9 radius to the side and reach radius + range + skin ahead
  const Physics::RayBatch around = near(s, feet, 2.f * s.radius + range + s.skinWidth,
                                        *std::min_element(heights.begin(), heights.end()),
                                        *std::max_element(heights.begin(), heights.end()));
  if (around.Empty()) return best;
  for (float h : heights)
    for (float k : kLateral) {
      const float offset = k * s.radius;
      // how far the capsule's outline is ahead of the axis along this probe
      const float surface = std::sqrt(std::max(0.f, s.radius * s.radius - offset * offset));
      const Vec3 origin = feet + Vec3(0.f, h, 0.f) + across * offset;
      const auto hit = around.Raycast(origin, dir, surface + range + s.skinWidth);
      if (!hit) continue;
      const float travel = hit->distance - surface - s.skinWidth;
      if (travel < best) {
        best = travel;
        normal = hit->normal;
      }
    }
  return best;
}

Vec3 CharacterMotor::moveHorizontal(const Settings& s, Vec3 feet, Vec3 motion, bool& hit) {
  Vec3 rest = Flat(motion);
  for (int i = 0; i < kSlideIterations; ++i) {
    const float len = glm::length(rest);
    if (len < 1e-5f) break;
    const Vec3 dir = rest / len;
    Vec3 normal{0.f};
    const float free = clearance(s, feet, dir, len, normal);
    if (free >= len) {
      feet += rest;
      break;
    }
    hit = true;
    const float step = std::max(0.f, free);
    feet += dir * step;
    rest -= dir * step;
    // slide: keep the part of what is left that runs along the surface
    Vec3 n = Flat(normal);
    n = glm::dot(n, n) > 1e-8f ? glm::normalize(n) : -dir;
    const float into = glm::dot(rest, n);
    if (into < 0.f) rest -= n * into;
  }
  return feet;
}

Vec3 CharacterMotor::depenetrate(const Settings& s, Vec3 feet) {
  const std::array<float, 3> heights = ProbeHeights(s);
  for (int i = 0; i < kPushIterations; ++i) {
    const Physics::RayBatch around =
        near(s, feet, s.radius, *std::min_element(heights.begin(), heights.end()), *std::max_element(heights.begin(), heights.end()));
    if (around.Empty()) break;  // nothing to push out of
    float deepest = 0.f;
    Vec3 push{0.f};
    for (float h : heights)
      for (int k = 0; k < 8; ++k) {
        const float a = float(k) * Math::Pi / 4.f;
        const Vec3 dir{std::sin(a), 0.f, std::cos(a)};
        const auto hit = around.Raycast(feet + Vec3(0.f, h, 0.f), dir, s.radius);
        if (!hit) continue;
        Vec3 n = Flat(hit->normal);
        if (glm::dot(n, n) < 1e-8f) continue;
        n = glm::normalize(n);
        // distance from the axis to the surface, measured along its normal
        const float gap = hit->distance * std::abs(glm::dot(dir, n));
        const float depth = s.radius - gap;
        if (depth > deepest) {
          deepest = depth;
          push = n * (depth + s.skinWidth * 0.5f);
        }
      }
    if (deepest <= s.skinWidth * 0.5f) break;
    feet += push;
  }
  return feet;
}

bool CharacterMotor::groundBelow(const Settings& s, Vec3 feet, float reach, float& groundY) {
  // from the middle of the bottom cap, so a ledge the feet have stepped into is seen from above
  const float lift = s.radius;
  bool found = false;
  const Vec3 points[] = {{0.f, 0.f, 0.f}, {0.6f, 0.f, 0.f}, {-0.6f, 0.f, 0.f}, {0.f, 0.f, 0.6f}, {0.f, 0.f, -0.6f}};
  // the rays start up to 0.6 radius to the side, from `lift` above the feet down to `reach` below
  const Physics::RayBatch below = near(s, feet, 0.6f * s.radius, -reach, lift);
  if (below.Empty()) return false;
  for (const Vec3& p : points) {
    const Vec3 origin = feet + p * s.radius + Vec3(0.f, lift, 0.f);
    const auto hit = below.Raycast(origin, -Math::Up, lift + reach);
    if (!hit || hit->normal.y < kWalkableNormalY) continue;
    const float y = origin.y - hit->distance;
    if (!found || y > groundY) groundY = y;
    found = true;
  }
  return found;
}

CharacterMotor::Result CharacterMotor::Move(const Settings& s, Vec3 feet, Vec3 motion, bool wasGrounded) {
  Result r;
  feet = moveHorizontal(s, feet, motion, r.hitSides);
  feet = depenetrate(s, feet);
  float dy = motion.y;
  if (dy > 0.f) {
    const Vec3 head = feet + Vec3(0.f, s.height - s.radius, 0.f);
    if (const auto hit = Physics::Raycast(head, Math::Up, s.radius + dy + s.skinWidth, s.mask)) {
      const float room = std::max(0.f, hit->distance - s.radius - s.skinWidth);
      if (room < dy) {
        dy = room;
        r.hitAbove = true;
      }
    }
    feet.y += dy;
  } else {
    const float reach = -dy + (wasGrounded ? s.groundSnap : 0.f) + s.skinWidth;
    float groundY = 0.f;
    if (groundBelow(s, feet, reach, groundY)) {  // anything found lies within this step's reach
      feet.y = groundY;
      r.grounded = true;
    } else {
      feet.y += dy;
    }
  }
  r.position = feet;
  return r;
}

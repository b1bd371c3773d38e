#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class NavigationWorld;

// A box cut out of the navigation mesh while enabled (furniture, a queue barrier). It turns
// with its object about the vertical axis only, and is re-cut when the object has moved or
// turned noticeably. Agents already walking re-route around it.
class NavObstacle : public Component {
 public:
  // scene data
  Vec3 center{0.f};     // in the object's space, metres
  Vec3 size{1.f};       // full extents in the object's space, metres
  bool carving = true;  // false: kept out of the mesh without switching the component off

  bool IsCarved() const { return m_carved.has_value(); }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class NavigationWorld;
  NavigationWorld* m_world = nullptr;
  std::optional<uint32_t> m_carved;  // the cut, once made
  Vec3 m_cutCenter{0.f};
  Vec3 m_cutHalf{0.f};
  float m_cutYaw = 0.f;
  struct Seen {  // its placement and size at the last look, to pass over it while they stay
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{0.f};
    Vec3 size{0.f};
    bool operator==(const Seen&) const = default;
  };
  Seen m_seen;
};

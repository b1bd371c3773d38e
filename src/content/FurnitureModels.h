#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/render/Procedural.h"
#include "store/furnitureType.h"

class Scene;
class SceneObject;
namespace SceneKit {
struct Kit;
}

// The looks and shapes of the store's furniture and boxes, made in code. A piece's front (where
// customers stand) faces +z; its origin is on the floor in the middle of its footprint.
namespace FurnitureModels {
inline constexpr int kKinds = 3;  // shelf, fridge, freezer, in furnitureType order

struct PortionSpot {
  Vec3 at;       ///< the portion's local position: the floor of its grid
  Vec3 tagAt;    ///< the price tag, relative to the portion
  Vec3 size;     ///< the portion's pick zone, centred above `at`
};

struct Layout {
  const char* name;
  furnitureType storage;
  std::vector<PortionSpot> portions;
  std::vector<Vec3> standAt;  ///< customers' standing points
  Vec3 size;                  ///< footprint and height, metres
};

const Layout& LayoutOf(int kind);                  // 0..kKinds-1
const ModelBuilder::Model& Body(int kind);
// The solid parts of a piece as boxes in its own space (centre, size): what walking bumps into.
std::vector<std::pair<Vec3, Vec3>> Solids(int kind);

// What is printed on the box a piece is delivered in: its name and a drawing of it.
MaterialPtr BoxPrint(int kind);

// The price tag on a portion's shelf edge, `at` in the portion's space: a card showing the tag's
// text label, big enough that a player in front of the shelf reads every price on it.
inline constexpr Vec2 kPriceTagSize{0.2f, 0.075f};  ///< metres
SceneObject& PriceTag(SceneKit::Kit& kit, SceneObject& portion, Vec3 at);

// A cardboard box of the given outside size, with two lid flaps ("LidLeft", "LidRight") and a
// ClipPlayer holding its "Open" and "Close" clips. `side` is printed on its long sides.
void DressBox(Scene& scene, SceneObject& box, Vec3 size, MaterialPtr side);
// The lid clips, shared by every box of that size.
std::shared_ptr<const AnimationClip> LidClip(bool opening, Vec3 size);

// The see-through green or red copy of a piece shown while it is being placed.
void DressGhost(SceneObject& look, int kind, bool green);
}  // namespace FurnitureModels

#pragma once

// Scenes for development only, registered outside the shipped indices 0..3:
//   90  the test room: a lit room with a floor, walls and a few coloured shapes, and the
//       player walking in it
//   91  the drawing benchmark: 2,000 product-sized boxes on shelves and 30 other lit objects
namespace DevScenes {
inline constexpr int TestRoom = 90;
inline constexpr int RenderBench = 91;
void Register();
}  // namespace DevScenes

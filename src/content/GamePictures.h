#pragma once

#include <memory>

class Engine;
class EngineSystem;
class Renderer;

// The pictures the game names, made in code and registered in Pictures:
//   "sign/open", "sign/closed"       the shop front's board
//   "ui/round"                       a white rounded panel, to nine-slice with kRoundInset;
//   "ui/dot", "ui/coin", "ui/star"   the HUD's aim dot, coin and level star
//   "sky/<period>/<sky>"            the clock's sky pictures: period 0..5 of the day (night,
//                                    dawn, morning, noon, evening, dusk), sky 0..3 (clear,
//                                    cloudy, rain, snow)
//   the catalogue's Avatar names     each product's and piece of furniture's icon, drawn from
//                                    its 3D model ("icon/Milk", "icon/Shelf"); a product's icon
//                                    also as "product/N", N its barcode
//   the licences' ProductsImg names  each licence's card ("licence/1"), showing its products
// Painted pictures are made once per run. Icons and licence cards need the engine's renderer
// and the drawer the game adds next to it: with them, they are drawn over the frames after the
// first Make, a few at a time, and kept for the run; until its picture is drawn an image naming
// one draws its plain colour (headless there are none, and nothing is drawn).
namespace GamePictures {
void Make(Engine& engine);
std::unique_ptr<EngineSystem> MakeDrawer(Renderer& renderer);  // the system drawing icons and cards
inline constexpr int kIconSize = 128;  ///< pixels
inline constexpr float kRoundInset = 0.375f;  ///< the rounded panel's corner, a fraction of its side
}  // namespace GamePictures

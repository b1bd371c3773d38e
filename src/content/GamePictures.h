#pragma once

class Renderer;

// The pictures the game names, made in code and registered in Pictures:
//   "sign/open", "sign/closed"       the shop front's board
//   "sky/<period>/<sky>"            the clock's sky pictures: period 0..5 of the day (night,
//                                    dawn, morning, noon, evening, dusk), sky 0..3 (clear,
//                                    cloudy, rain, snow)
//   the catalogue's Avatar names     each product's and piece of furniture's icon, drawn from
//                                    its 3D model ("icon/Milk", "icon/Shelf")
//   the licences' ProductsImg names  each licence's card ("licence/1"), showing its products
// Painted pictures are made once per run; icons and licence cards need the renderer and are
// made the first time one is given (headless there are none; an image naming one draws its
// plain colour).
namespace GamePictures {
void Make(Renderer* renderer);
inline constexpr int kIconSize = 128;  ///< pixels
}  // namespace GamePictures

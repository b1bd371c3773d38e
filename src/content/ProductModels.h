#pragma once
#include <string>

#include "platform/render/Procedural.h"
#include "platform/render/Renderer.h"

// The looks of the catalogue's products, made in code: one model per product barcode, built once
// for the run and shared by every unit (so equal units draw instanced).
//
// A model stands on its origin and draws with one material (its pictures and colours share one
// texture). Its printed front faces +z once the unit is turned the way a
// shelf portion turns its units (0, 90, 0): that is, the mesh's front faces -x.
namespace ProductModels {
inline constexpr int kCount = 19;

const ModelBuilder::Model& Model(int barcode);  // barcode 0..kCount-1; others fall back to barcode 0
// The same look with far fewer corners, for units seen from further than kFarDistance: the same
// single material, so it can stand in for the model on the same renderer.
const ModelBuilder::Model& FarModel(int barcode);
inline constexpr float kFarDistance = 3.f;  ///< metres
// Further still, a unit is drawn as a picture of its front on a card facing the camera.
inline constexpr float kCardDistance = 5.f;  ///< metres
inline constexpr Vec3 kFront{-1.f, 0.f, 0.f};  ///< the way the printed front faces, in the model's space
// How the HUD's icon of the product is drawn: the model from in front, a little above.
Portrait IconPortrait(int barcode, int size);
}  // namespace ProductModels

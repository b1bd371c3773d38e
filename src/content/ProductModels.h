#pragma once
#include <string>

#include "platform/render/Procedural.h"
#include "platform/render/Renderer.h"

// The looks of the catalogue's products, made in code: one model per product code, built once
// for the run and shared by every unit (so equal units draw instanced).
//
// A model stands on its origin. Its printed front faces +z once the unit is turned the way a
// shelf portion turns its units (0, 90, 0): that is, the mesh's front faces -x.
namespace ProductModels {
inline constexpr int kCount = 19;

const ModelBuilder::Model& Model(int code);  // code 0..kCount-1; others fall back to code 0
// How the HUD's icon of the product is drawn: the model from in front, a little above.
Portrait IconPortrait(int code, int size);
}  // namespace ProductModels

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

// The pictures the game refers to by name ("icon/Milk", "sign/open", "licence/2"): made in
// code by the content, read by whatever draws them (the HUD's images, a sign's material).
// Registered pictures stay for the whole run, across scene loads.
namespace Pictures {
void Register(std::string name, TexturePtr picture);  // replaces a picture of the same name
// A picture of this name is on its way (drawn over the next frames): until it is registered it
// is not missing, only not there yet.
void Expect(std::string name);
TexturePtr Find(std::string_view name);               // nullptr when none has that name
// What to draw for `name`: its picture; nullptr (draw the plain colour) while it is expected;
// otherwise Missing(), the first time with a warning naming it, so a picture that cannot be
// found shows on screen and in the log once.
TexturePtr FindOrDefault(std::string_view name);
const TexturePtr& Missing();                          // the visible default: plain magenta
bool Has(std::string_view name);
std::vector<std::string> Names();                     // sorted
void Clear();                                         // tests only (forgets what was expected and logged too)
}  // namespace Pictures

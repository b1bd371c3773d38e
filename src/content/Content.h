#pragma once

// Registers everything a scene editor would hold: the scenes by index and the templates by
// name. Called once by the game before the first scene loads.
void RegisterContent();

// Run-wide choices the game hands the content before the first scene is built.
namespace ContentSettings {
inline bool developer = false;  // developer shortcuts in the scenes (the keypad's free deliveries)
}  // namespace ContentSettings

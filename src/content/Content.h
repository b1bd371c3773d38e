#pragma once

// Registers everything a scene editor would hold: the scenes by index and the templates by
// name. Called once by the game before the first scene loads.
void RegisterContent();

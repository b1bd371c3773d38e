#pragma once

class CashCounter;
class Scene;
class SceneObject;

// What the cashier taps on the screen at a counter, on the HUD's canvas: the card keypad shown
// with the card view, and the cash drawer with its tray shown with the cash view. Wires the
// counter's fields for them.
void BuildCounterScreens(Scene& scene, SceneObject& canvas, CashCounter& counter);

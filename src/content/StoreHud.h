#pragma once

class Scene;
class StoreManager;
class UIManager;

// The store's head-up display on a 1920 x 1080 reference canvas: the top bar (level, clock,
// season, coins), the aim dot, the task buttons stacked over the right thumb, the message
// boxes, the end-of-day control, the day summary and the price panel. Wires the HUD's and the
// store manager's widget fields.
UIManager& BuildStoreHud(Scene& scene, StoreManager& store);

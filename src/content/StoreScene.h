#pragma once

class Scene;

// Scene 2, the store: its managers, the HUD, the shop front and the places the starting shelf,
// deliveries and closed sections take.
void BuildStoreScene(Scene& scene);

// The store's starting balance for a new player, coins.
inline constexpr int kStartingCoins = 300;

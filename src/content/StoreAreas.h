#pragma once
#include "content/SceneKit.h"
#include "content/StoreWorld.h"

// The store's world in scene 2, built area by area, one file each (StoreStreet, StoreBuilding,
// StoreCounter, StoreInside); StoreWorld puts them together. For those files only.
namespace StoreAreas {
// ---- the plan, metres (x across the front, z from the street into the store)
inline constexpr float kWallH = 4.f;
inline constexpr float kWallT = 0.3f;
inline constexpr float kLeft = -12.f, kRight = 12.f;  // inside faces of the side walls
inline constexpr float kFront = -7.f, kBack = 13.f;   // inside faces of the front and back walls
inline constexpr float kBaysFrom = 5.f;               // the closed sections lie behind this line
inline constexpr int kSections = 8;                   // one per catalogue expansion
inline constexpr float kDoorHalf = 1.f, kDoorH = 2.6f;
inline constexpr float kStreetZ = -15.f;              // the road's middle
inline constexpr float kWorldHalfX = 30.f;
inline constexpr float kCrossingX = -17.f;            // where the third path crosses the road (out of the front's view)

// The scene kit with the store's own materials, made once per build of the scene.
struct StoreKit : SceneKit::Kit {
  explicit StoreKit(Scene& scene);
  MaterialPtr floor, wall, facade, trim, pavement, road, kerb, grass, glass, ceiling, wood, darkMetal, steel, white;
};

// The street: pavements, the road and its crossing, trees, lamps, the wandering paths and the
// shop-front zone where passers-by decide to come in.
void BuildStreet(StoreKit& k, SceneObject& world, EnvironmentManager& clock);
// The building: its shell, the front with the door and the signs, the closed sections and the
// floor furniture may stand on.
void BuildBuilding(StoreKit& k, SceneObject& building, StoreManager& store);
// The checkout counter: scanner, card machine and keys, bill display, drawer, where people
// stand and the cashier's views. Returns the counter, for the checkout to dress.
SceneObject& BuildCounter(StoreKit& k, SceneObject& building);
// Inside: the laptop's desk, the back office (bin, delivery point, open/close switch), the
// television; the sun, the ceiling lights and the sky's settings.
void BuildLaptopDesk(StoreKit& k, SceneObject& building, Laptop& laptop);
void BuildBackOffice(StoreKit& k, SceneObject& building, DeliveryManager& deliveries);
void BuildTelevision(StoreKit& k, SceneObject& building);
void BuildLights(StoreKit& k, SceneObject& world, EnvironmentManager& clock);
}  // namespace StoreAreas

#pragma once

class DeliveryManager;
class EnvironmentManager;
class Laptop;
class Scene;
class SceneObject;
class StoreManager;

// The managers and the player the world is built round; their places are filled in.
struct StoreWorldParts {
  StoreManager& store;
  EnvironmentManager& clock;     // its wandering paths and its sun
  Laptop& laptop;                // put on its desk, with its screen and close-up
  DeliveryManager& deliveries;   // its delivery point
  SceneObject& player;           // given its body, eyes, camera and pet
};

// The store's world in scene 2: the street with its wandering paths, the building with its
// front, door and signs, and everything inside it (the floor furniture may stand on, the closed
// sections, the checkout counter, the laptop desk, the bin, the delivery point, the open/close
// switch, the television, the lights) with the colliders people and the player walk among.
// Fills the store manager's references to the places it builds.
void BuildStoreWorld(Scene& scene, const StoreWorldParts& parts);

#pragma once

class PlayerInteractor;
class SceneObject;
class StoreManager;
class ThirdPersonController;

// The scene values of what the player's hands reach in the store: the interactor's reach, its
// layers and where a carried box is held; where a box that left the store is brought back.
void DressInteractor(PlayerInteractor& hands, SceneObject& pet, ThirdPersonController& tpc);
void SetBoxBounds(StoreManager& store);

// What the hands can use shows an outline while looked at: on the object and its children.
void AddOutline(SceneObject& object);
// The outline's mask and fill materials, registered by name.
void RegisterOutlineMaterials();

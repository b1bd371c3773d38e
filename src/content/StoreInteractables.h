#pragma once

class PlayerInteractor;
class SceneObject;
class StoreManager;
class ThirdPersonController;

// The scene values of what the player's hands reach in the store: the interactor's reach, its
// layers and where a carried box is held; where a box that left the store is brought back.
void DressInteractor(PlayerInteractor& hands, SceneObject& pet, ThirdPersonController& tpc);
void SetBoxBounds(StoreManager& store);

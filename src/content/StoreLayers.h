#pragma once
#include "content/PlayerRig.h"
#include "platform/physics/Physics.h"

// The store's object layers: what the player's look ray may pick (Interactable), what only a
// cashier's tap picks (Checkout), and the bodies of the player and the people.
namespace StoreLayers {
inline constexpr int Default = 0;       // floors, walls, furniture bodies
inline constexpr int Interactable = 6;  // boxes, shelf portions, price tags, the laptop, the switch
inline constexpr int Checkout = 7;      // products on the counter, the card, the notes held out
inline constexpr int Player = PlayerRig::Layer;
inline constexpr int People = 9;
inline constexpr int Ghost = 10;        // placement ghosts: their zone sees walls and the floor area
inline constexpr int PlacableArea = 11; // the floor areas furniture may stand on: met by the ghosts only

inline constexpr LayerMask kLookMask = LayerBit(Default) | LayerBit(Interactable);
inline constexpr LayerMask kCashierMask = LayerBit(Checkout);
}  // namespace StoreLayers

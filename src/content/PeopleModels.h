#pragma once
#include <vector>

#include "platform/render/Material.h"

class Scene;
class SceneObject;

// The people of the street and the store, made in code: a body whose arms and legs turn about
// pivots of their own ("ArmL", "ArmR", "LegL", "LegR"; all drawn by the body's one renderer),
// posed by the clips "Idle", "Walk", "WalkWithBag", "Pick" and "Pay"; each look comes with
// several outfits (material sets).
// Also the shopping bag, the payment card, the player's pet bird and the grandfather.
namespace PeopleModels {
inline constexpr int kLooks = 4;

SceneObject& MakePerson(Scene& scene, int look);  // look 0..kLooks-1, a customer
// The materials of one outfit (set 0..2) of a look: the body renderer's whole list.
std::vector<MaterialPtr> Outfit(int look, int set);
SceneObject& MakeBag(Scene& scene);
SceneObject& MakeCard(Scene& scene);
SceneObject& MakePet(Scene& scene);          // the bird, perched at its origin
// A person of his own look, without a customer's parts; his animation controller walks on the
// trigger "Walk" and stands again on "Stop".
SceneObject& MakeGrandfather(Scene& scene);
}  // namespace PeopleModels

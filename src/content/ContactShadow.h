#pragma once

class Scene;
class SceneObject;

// A soft dark patch on the ground under something that walks about, in place of the shadow it
// would cast: the sun's kept shadow map is then not drawn again every frame for every step a
// person takes on the street.
namespace ContactShadow {
// Stops the body (and everything under it now) casting the sun's shadow and lays a patch of
// this radius, metres, at its feet.
void Add(Scene& scene, SceneObject& body, float radius);
}  // namespace ContactShadow

#pragma once

class DeliveryManager;
class Scene;
class SceneObject;

// The delivery panel on the HUD canvas, under the level box: the box on its way (picture,
// name, seconds left) and the two ways to speed it up (coins, or a rewarded advertisement).
// Wires the delivery manager's panel fields; hidden until a delivery counts down.
void BuildDeliveryPanel(Scene& scene, SceneObject& hudCanvas, DeliveryManager& deliveries);

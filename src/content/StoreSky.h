#pragma once

class EnvironmentManager;
class Scene;

// The store's sky over the day and its weather: the looks of day, dawn, dusk and night, the
// store's ceiling lights and the street lamps that come on at dusk, clouds, rain and snow over
// the street (seen from it and through the shop windows). Built after the world it lights.
void BuildStoreSky(Scene& scene, EnvironmentManager& clock);

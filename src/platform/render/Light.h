#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

enum class LightType : uint8_t { Directional, Point };

// A light. The first enabled directional light is the sun: it shines along its object's
// forward direction and is the one that casts shadows. Point lights (at most
// Light::kMaxPointLights, nearest the camera first) light lit materials within their range.
class Light : public Component {
 public:
  static constexpr int kMaxPointLights = 4;

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.f;   ///< multiplier of color. [Limit: >= 0]
  float range = 10.f;      ///< point lights: metres at which the light has faded out
  bool shadows = true;     ///< the sun only

  static const std::vector<Light*>& Live() { return s_live; }
  static Light* Sun();  // the first enabled directional light, or nullptr

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static inline std::vector<Light*> s_live;  // in the order they were enabled
};

// Light and air that belong to the scene rather than to an object: ambient light from the sky
// above and the ground below, fog and the sky's colours. Scene builders (and the day clock)
// set it, and it stays as set until changed: a builder that wants the defaults calls Reset()
// first. (It is not reset when a scene unloads: a scene loaded in the background is built
// before the one it replaces goes.)
struct RenderSettings {
  Color ambientSky = Color::Hex(0x8fa6c4);
  Color ambientGround = Color::Hex(0x5a5247);
  float ambientIntensity = 1.f;
  bool fog = false;
  Color fogColor = Color::Hex(0xb8c6d6);
  float fogStart = 30.f;  ///< metres from the camera, linear fog
  float fogEnd = 120.f;
  Color skyTop = Color::Hex(0x4f7fc0);
  Color skyHorizon = Color::Hex(0xc9dbea);
  Color skyGround = Color::Hex(0x6b665e);

  static RenderSettings& Current();
  static void Reset() { Current() = RenderSettings{}; }
};

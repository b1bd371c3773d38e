#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

class EnvironmentManager;
class Light;

// The sky's colours and the light it throws, at one moment of the day.
struct SkyLook {
  Color skyTop = Color::Hex(0x3f7fd0);
  Color skyHorizon = Color::Hex(0xcfe3f2);
  Color fog = Color::Hex(0xcfe3f2);
  Color ambientSky = Color::Hex(0xb4c4da);
  Color ambientGround = Color::Hex(0x7a7064);
  float ambientIntensity = 0.72f;
};

// Lights the world as the clock goes: the sky, the fog and the ambient light follow the sun's
// height (day, the glow of dawn or dusk, night), the sun dims and warms as it sets and casts no
// shadow below the horizon, a clouded sky greys everything and softens the sun, and the store's
// and the street's lights come on at dusk. It leaves the sun's direction to the clock, which
// moves it in steps (the kept shadow map is drawn again only then).
class DayLight : public Component {
 public:
  // scene data
  EnvironmentManager* clock = nullptr;
  SkyLook day, dawn, dusk, night;
  Color overcastSky = Color::Hex(0x9aa3ad);  ///< what a clouded sky greys towards
  float overcast = 0.55f;        ///< how far a clouded sky greys, 0..1
  float overcastSun = 0.45f;     ///< the sun's share that comes through clouds
  Color sunHigh = Color::Hex(0xfff1dc), sunLow = Color::Hex(0xff9a55);
  float sunIntensity = 0.95f;
  std::vector<Light*> storeLights;  ///< point lights: their night intensity is nightIntensity
  float dayIntensity = 0.22f, nightIntensity = 1.6f;
  std::vector<MaterialPtr> nightGlows;  ///< lamps and light panels: their emission at night
  Color glowDay = Color::Hex(0x303028), glowNight = Color::Hex(0xfff0c8);

  // state
  float darkness = 0.f;  ///< 0 by day, 1 at night, between at dawn and dusk

  // The look of the sky at a sun this high (the sine of its height above the horizon), in the
  // morning or the evening, under clear or clouded skies.
  SkyLook LookAt(float sunHeight, bool morning, bool clouded) const;
  void Apply();  // the look of the clock's moment, now

 protected:
  void OnStart() override { Apply(); }
  void OnFrame() override;

 private:
  float m_appliedHour = -100.f;  // what the world was last lit for
  int m_appliedSky = -1;
  float m_appliedSunHeight = -2.f;
};

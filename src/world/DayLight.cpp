#include "world/DayLight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Placement.h"
#include "platform/render/Light.h"
#include "world/EnvironmentManager.h"

namespace {
constexpr float kRelightEvery = 0.05f;  // game hours: three minutes of the clock, a quarter second

float Smooth(float from, float to, float v) {
  const float t = std::clamp((v - from) / (to - from), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

SkyLook Mix(const SkyLook& a, const SkyLook& b, float t) {
  return {Color::Lerp(a.skyTop, b.skyTop, t),         Color::Lerp(a.skyHorizon, b.skyHorizon, t),
          Color::Lerp(a.fog, b.fog, t),               Color::Lerp(a.ambientSky, b.ambientSky, t),
          Color::Lerp(a.ambientGround, b.ambientGround, t), a.ambientIntensity + (b.ambientIntensity - a.ambientIntensity) * t};
}
}  // namespace

SkyLook DayLight::LookAt(float sunHeight, bool morning, bool clouded) const {
  // night up to the sun just below the horizon, its glow round the horizon, full day from a
  // sun a third of the way up
  const SkyLook& glow = morning ? dawn : dusk;
  SkyLook look = sunHeight < 0.f ? Mix(night, glow, Smooth(-0.2f, 0.f, sunHeight)) : Mix(glow, day, Smooth(0.f, 0.35f, sunHeight));
  if (clouded) {
    const float t = overcast * (1.f - 0.5f * Smooth(0.f, -0.2f, sunHeight));  // a night sky greys less
    look.skyTop = Color::Lerp(look.skyTop, Color::Lerp(overcastSky, look.skyTop, 1.f - Smooth(-0.2f, 0.1f, sunHeight)), t);
    look.skyHorizon = Color::Lerp(look.skyHorizon, Color::Lerp(overcastSky, look.skyHorizon, 1.f - Smooth(-0.2f, 0.1f, sunHeight)), t);
    look.fog = Color::Lerp(look.fog, look.skyHorizon, 0.8f);
  }
  return look;
}

void DayLight::OnFrame() {
  if (!clock) return;
  const float moved = std::abs(clock->timeOfDay - m_appliedHour);
  if (moved < kRelightEvery && int(clock->ClimateType) == m_appliedSky) {
    // the clock moves the sun in steps: follow a step at once
    if (!clock->sun || std::abs(-clock->sun->Place().Forward().y - m_appliedSunHeight) < 1e-3f) return;
  }
  Apply();
}

void DayLight::Apply() {
  if (!clock) return;
  m_appliedHour = clock->timeOfDay;
  m_appliedSky = int(clock->ClimateType);
  const float height = clock->sun ? -clock->sun->Place().Forward().y : 1.f;  // sine of the sun's height
  m_appliedSunHeight = height;
  const bool clouded = clock->ClimateType != climateType::Clear;
  const SkyLook look = LookAt(height, clock->timeOfDay < 12.f, clouded);
  RenderSettings& rs = RenderSettings::Current();
  rs.skyTop = look.skyTop;
  rs.skyHorizon = look.skyHorizon;
  rs.fogColor = look.fog;
  rs.ambientSky = look.ambientSky;
  rs.ambientGround = look.ambientGround;
  rs.ambientIntensity = look.ambientIntensity;

  if (Light* sun = clock->sun) {
    const float up = Smooth(-0.02f, 0.12f, height);
    sun->intensity = sunIntensity * up * (clouded ? overcastSun : 1.f);
    sun->color = Color::Lerp(sunLow, sunHigh, Smooth(0.f, 0.4f, height));
    sun->shadows = up > 0.f;
  }
  darkness = 1.f - Smooth(-0.08f, 0.12f, height);
  for (Light* l : storeLights)
    if (l) l->intensity = dayIntensity + (nightIntensity - dayIntensity) * darkness;
  for (const MaterialPtr& m : nightGlows)
    if (m) m->SetColor("_EmissionColor", Color::Lerp(glowDay, glowNight, darkness));
}

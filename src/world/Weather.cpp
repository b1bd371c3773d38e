/*
 * Switches the sky objects when the clock's climate changes, and computes each active fall's
 * offset afresh from game time, so no drift builds up.
 */
#include "world/Weather.h"

#include <cmath>

#include "platform/core/Placement.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "world/EnvironmentManager.h"

void Weather::OnStart() { show(); }

void Weather::show() {
  const climateType sky = clock ? clock->ClimateType : climateType::Clear;
  m_shown = int(sky);
  if (Clouds) Clouds->SetActive(sky != climateType::Clear);
  if (Rain) Rain->SetActive(sky == climateType::Raining);
  if (Snow) Snow->SetActive(sky == climateType::Snowing);
}

void Weather::OnFrame() {
  if (clock && int(clock->ClimateType) != m_shown) show();
  // Negated so that NaN leaves too; a zero height would make fmod return NaN.
  if (!(fallHeight > 0.f)) return;
  // game time: the rain stands still while the game is paused
  const double t = Time::timeExact;
  if (Rain && Rain->IsActive()) {
    Vec3 at = Rain->Place().localPosition;
    // With the default 9 and 12, t = 2 gives 18 mod 12, so y is -6.
    at.y = -float(std::fmod(t * rainSpeed, double(fallHeight)));
    Rain->Place().SetLocalPosition(at);
  }
  if (Snow && Snow->IsActive()) {
    Vec3 at = Snow->Place().localPosition;
    at.y = -float(std::fmod(t * snowSpeed, double(fallHeight)));
    // Overwrites any x set in the scene: the sway centres on local 0.
    at.x = snowSway * float(std::sin(t * 0.7));
    Snow->Place().SetLocalPosition(at);
  }
}

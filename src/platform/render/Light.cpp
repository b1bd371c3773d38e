/*
 * Lists lights while they are enabled, so disabling the sun passes its role to the next
 * directional light in line.
 */
#include "platform/render/Light.h"

#include <algorithm>

Light* Light::Sun() {
  for (Light* l : s_live)
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

void Light::OnEnabled() { s_live.push_back(this); }

void Light::OnDisabled() { std::erase(s_live, this); }

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

#pragma once
#include <memory>

#include "platform/render/Renderer.h"

class Engine;

// Draws the HUD: every shown canvas's widgets (see BuildUiDrawList) over the scene, pictures
// from the Pictures registry and text from the distance-field font atlas.
class UiLayer : public ScreenLayer {
 public:
  explicit UiLayer(Engine& engine);
  ~UiLayer() override;
  void Draw() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

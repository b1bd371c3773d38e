#pragma once
#include <memory>

#include "platform/core/Engine.h"

class Overlay;

struct RendererConfig {
  bool shadows = true;
  int shadowMapSize = 2048;     ///< texels per side of the sun's shadow map
  float shadowDistance = 24.f;  ///< metres around the camera that receive shadows
};

// Draws the scene at step 7 of the frame: the sun's shadow map, every live MeshRenderer
// (identical mesh, submesh and material pairs instanced together; opaque first, then the sky,
// then blended materials back to front and the outline passes by their queue) and the
// overlay. Needs the window's OpenGL context to be current for its whole life.
class Renderer : public EngineSystem {
 public:
  explicit Renderer(RendererConfig config = {});
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // figures of the last drawn frame
  struct Stats {
    int renderers = 0;       // live renderers looked at
    int visible = 0;         // inside the camera's view
    int shadowCasters = 0;   // drawn into the shadow map
    int drawCalls = 0;       // both passes
    int instances = 0;       // both passes
    double submitMs = 0.0;   // CPU time spent in Draw, the GPU's own work not waited for
  };
  const Stats& LastStats() const;
  Overlay& GetOverlay();
  RendererConfig& Config();

  void Draw() override;
  void SceneUnloading(Scene& scene) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

// The renderer's frame in order (step 7 of the engine's frame): cards asked for last frame are
// painted, the view is set up, the draws are collected and batched, the sun's shadow map is
// drawn unless the one it holds still stands, then the opaque batches, the sky, the blended
// batches, debug lines, the screen layers and the overlay. The parts live in the files
// RendererImpl.h lists.
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererImpl.h"
#include "platform/window/Screen.h"

namespace {
// Auto shades per vertex on a software rasteriser, where shading every pixel is what costs most.
bool LightsPerVertex(Lighting lighting) {
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                        renderer.find("SwiftShader") != std::string::npos;
  return lighting == Lighting::PerVertex || (lighting == Lighting::Auto && software);
}
}  // namespace

Renderer::Impl::Impl(RendererConfig c) : config(c), programs(LightsPerVertex(c.lighting)) {
  glGenVertexArrays(1, &skyVao);
  createOverlayBuffers();
  createShadowMap();
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
  glCullFace(GL_BACK);
}

Renderer::Impl::~Impl() {
  destroyOverlayBuffers();
  destroyShadowMap();
  glDeleteVertexArrays(1, &skyVao);
}

// A layer set GL state behind our back: forget what we believe is set, and switch the depth
// test back on, which every pass but the overlay takes for granted.
void Renderer::Impl::restoreAfterLayer() {
  glEnable(GL_DEPTH_TEST);
  gl.Forget();
}

void Renderer::Impl::prepareView(const Camera& camera) {
  view = camera.ViewMatrix();
  proj = camera.ProjectionMatrix(Screen::Aspect());
  viewProj = proj * view;
  cameraPos = camera.Place().Position();
  lodScale = std::tan(glm::radians(std::clamp(camera.CurrentFieldOfView(), 1.f, 179.f)) * 0.5f) / std::tan(glm::radians(30.f));
  const Mat4& m = viewProj;
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (auto& p : planes) p /= glm::length(Vec3(p));
}

Renderer::Renderer(RendererConfig config) : m(std::make_unique<Impl>(config)) {}
Renderer::~Renderer() = default;
const Renderer::Stats& Renderer::LastStats() const { return m->stats; }
Overlay& Renderer::GetOverlay() { return m->overlay; }
void Renderer::AddLayer(std::unique_ptr<ScreenLayer> layer) { m->layers.push_back(std::move(layer)); }
RendererConfig& Renderer::Config() { return m->config; }

void Renderer::PollInput() {
  m->overlay.Clear();
  m->debugLines.clear();
}

std::vector<DebugLine>& Renderer::DebugLines() { return m->debugLines; }

TexturePtr Renderer::DrawPortrait(const Portrait& portrait) {
  TexturePtr picture = m->drawPortrait(portrait);
  if (!picture) Log::Warning("Renderer: no portrait of '" + (portrait.mesh ? portrait.mesh->name : std::string("nothing")) + "'");
  return picture;
}

void Renderer::Draw() {
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  Impl& r = *m;
  if (!r.cardsWanted.empty()) r.paintCards();  // before the figures start: its drawing is not the frame's
  r.stats = {};
  r.stats.renderers = int(MeshRenderer::Live().size());
  if (++r.frame % 120 == 0) r.gpu.Purge(false);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width, Screen::height);
  r.gl.SetDepthWrite(true);
  r.gl.SetColorWrite(true);
  r.gl.SetStencil(GlState::Stencil::Off);
  const Color& clear = RenderSettings::Current().skyHorizon;
  glClearColor(clear.r, clear.g, clear.b, 1.f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  if (const Camera* camera = Camera::Main()) {
    const auto prepareStart = clock::now();
    r.prepareView(*camera);
    r.prepareShadow(*camera);
    r.collect();
    r.batch();
    r.stats.prepareMs = std::chrono::duration<double, std::milli>(clock::now() - prepareStart).count();
    r.updateShadowMap();
    r.drawBatches(r.batches, false);
    r.drawSky();
    r.drawBatches(r.batches, true);
    r.drawLines();
  }
  for (auto& layer : r.layers) {
    layer->Draw();
    r.restoreAfterLayer();
  }
  r.drawOverlay();
  glBindVertexArray(0);
  r.stats.submitMs = std::chrono::duration<double, std::milli>(clock::now() - start).count();
}

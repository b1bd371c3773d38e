// The sun's shadow map: the square around the camera it covers, seen from the sun; the casters
// drawn into it; and the map kept from the frame before while it would come out the same.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Digest.h"
#include "platform/render/Light.h"
#include "platform/render/RendererImpl.h"
#include "platform/window/Screen.h"

void Renderer::Impl::createShadowMap() {
  shadowTexSize = config.shadows ? std::clamp(config.shadowMapSize, 256, 8192) : 1;
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  // 16-bit depths (a millimetre over the map's depth): half the memory read per sample, which a
  // software rasteriser pays for on every shadowed pixel
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowTexSize, shadowTexSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // with comparison: 2x2 filtered
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float border[4] = {1.f, 1.f, 1.f, 1.f};  // outside the map: lit
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (config.shadows) {
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("Renderer: the shadow map cannot be drawn on this system; no shadows");
      glDeleteFramebuffers(1, &shadowFbo);
      shadowFbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::Impl::destroyShadowMap() {
  glDeleteTextures(1, &shadowTex);
  if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
}

void Renderer::Impl::prepareShadow(const Camera& camera) {
  const Light* sun = Light::Sun();
  shadowsThisFrame = config.shadows && shadowFbo && sun && sun->shadows;
  if (!shadowsThisFrame) return;
  const Vec3 dir = sun->Place().Forward();
  shadowRadius = std::max(1.f, config.shadowDistance * 0.5f);
  Vec3 centre = cameraPos + camera.Place().Forward() * shadowRadius;
  lightRot = Math::LookRotation(dir, std::abs(dir.y) > 0.99f ? Math::Forward : Math::Up);
  // move the map in whole texels only, so shadow edges do not crawl as the camera moves
  const float texel = 2.f * shadowRadius / float(shadowTexSize);
  Vec3 lc = glm::inverse(lightRot) * centre;
  lc.x = std::round(lc.x / texel) * texel;
  lc.y = std::round(lc.y / texel) * texel;
  centre = lightRot * lc;
  shadowCentre = centre;
  constexpr float kBehind = 60.f;  // casters this far towards the sun still shade the area
  lightPos = centre - dir * (shadowRadius + kBehind);
  shadowFar = 2.f * shadowRadius + kBehind;
  const Mat4 lightWorld = glm::translate(Mat4(1.f), lightPos) * glm::mat4_cast(lightRot);
  const Mat4 lightView = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(lightWorld);
  const Mat4 lightProj = glm::ortho(-shadowRadius, shadowRadius, -shadowRadius, shadowRadius, 0.f, shadowFar);
  lightViewProj = lightProj * lightView;
  const Mat4 bias = glm::translate(Mat4(1.f), Vec3(0.5f)) * glm::scale(Mat4(1.f), Vec3(0.5f));
  shadowMatrix = bias * lightViewProj;
}

uint64_t Renderer::Impl::shadowKey() const {
  Digest d;
  d.add(lightViewProj);
  for (const Batch& b : shadowBatches) {
    const GpuMesh& mesh = *b.item->mesh;
    const int what[3] = {b.item->submesh, b.count, b.first};
    d.add(mesh.id);
    d.add(mesh.version);
    d.add(what);
    // placements to about a millimetre: a body settling by less never shows in a shadow
    for (int i = 0; i < b.count; ++i)
      for (float v : instances[size_t(b.first + i)].rows) d.add(int32_t(std::lround(v * 1024.f)));
  }
  return d.value;
}

void Renderer::Impl::drawShadowMap() {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, shadowTexSize, shadowTexSize);
  gl.SetDepthWrite(true);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (!programs.depth.id || shadowBatches.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  gl.SetColorWrite(false);
  gl.SetBlend(false);
  gl.SetStencil(GlState::Stencil::Off);
  gl.SetCull(true);
  gl.SetDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  glUseProgram(programs.depth.id);
  glUniformMatrix4fv(programs.depth.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  for (const Batch& b : shadowBatches) drawRun(programs.depth, *b.item->mesh, b.item->submesh, b.first, b.count);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::updateShadowMap() {
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  const uint64_t key = shadowsThisFrame ? shadowKey() : 0;
  if (shadowsThisFrame && (!shadowMapHeld || key != shadowMapKey)) {
    // the map is sampled by the lit shader: unbind it from the unit while drawing into it
    glBindTexture(GL_TEXTURE_2D, 0);
    drawShadowMap();
    if (config.flushEveryInstances > 0) glFlush();  // the map can be rasterised while the view is set up
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glViewport(0, 0, Screen::width, Screen::height);
    shadowMapKey = key;
    shadowMapHeld = true;
    stats.shadowMapDrawn = true;
  }
  glActiveTexture(GL_TEXTURE0);
}

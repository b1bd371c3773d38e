// Portraits: one model drawn on its own into a picture with a clear surround, at twice the size
// and averaged down (the HUD's product icons, and the cards of far things).
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/RendererImpl.h"
#include "platform/window/Screen.h"

TexturePtr Renderer::Impl::drawPortrait(const Portrait& pt) {
  if (!pt.mesh || pt.mesh->submeshes.empty()) return nullptr;
  const GlProgram& plain = programs.Lit(0);
  const GlProgram& pictured = programs.Lit(ShaderVariant::Textured);
  if (!plain.id || !pictured.id) return nullptr;
  GpuMesh* g = gpu.MeshFor(pt.mesh);
  if (!g) return nullptr;
  const int w = std::clamp(pt.width, 1, 1024), h = std::clamp(pt.height, 1, 1024);
  const int sw = w * 2, sh = h * 2;  // drawn at twice the size, then averaged down
  GLuint fbo = 0, rb[2] = {0, 0};
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(2, rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sw, sh);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, sw, sh);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
  auto release = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(2, rb);
    glViewport(0, 0, Screen::width, Screen::height);
  };
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("Renderer: portraits cannot be drawn on this system");
    release();
    return nullptr;
  }
  glViewport(0, 0, sw, sh);
  gl.SetDepthWrite(true);
  gl.SetColorWrite(true);
  gl.SetStencil(GlState::Stencil::Off);
  glClearColor(0.f, 0.f, 0.f, 0.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  // the camera, as Camera::ViewMatrix builds it: our forward (+z) mirrored onto GL's -z
  const Quat look = Math::LookRotation(pt.target - pt.eye);
  const Mat4 eyeWorld = glm::translate(Mat4(1.f), pt.eye) * glm::mat4_cast(look);
  const Mat4 pview = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(eyeWorld);
  const float dist = glm::length(pt.target - pt.eye);
  const Mat4 pproj = glm::perspective(glm::radians(std::clamp(pt.fieldOfView, 1.f, 120.f)), float(w) / float(h),
                                      std::max(0.01f, dist * 0.05f), dist * 4.f + 1.f);
  const Mat4 pvp = pproj * pview;

  instances.assign(size_t(g->parts), {});  // a jointed model stands with every part at its pivot
  for (InstanceData& placed : instances) StoreInstance(placed, Mat4(1.f));
  // the portrait's light, in the two unshadowed variants without point lights
  const Vec3 toLight = glm::length(pt.towardsLight) > 0.f ? glm::normalize(pt.towardsLight) : Vec3(0.f, 1.f, 0.f);
  const Vec3 lightColor = Rgb(pt.light), sky = Rgb(pt.ambientSky), ground = Rgb(pt.ambientGround);
  for (const GlProgram* p : {&plain, &pictured}) {
    glUseProgram(p->id);
    p->framed = -1;  // the next frame sets its own view and lights again
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(pvp));
    glUniform3fv(p->cameraPos, 1, glm::value_ptr(pt.eye));
    glUniform3fv(p->sunDir, 1, glm::value_ptr(toLight));
    glUniform3fv(p->sunColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(p->ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(p->ambientGround, 1, glm::value_ptr(ground));
  }
  gl.SetDepthFunc(GL_LEQUAL);
  for (int pass = 0; pass < 2; ++pass)  // opaque parts, then see-through ones over them
    for (size_t i = 0; i < g->submeshes.size() && i < pt.materials.size(); ++i) {
      const Material* m = pt.materials[i].get();
      if (!m || (m->shader != Shader::Lit && m->shader != Shader::Unlit) || m->Transparent() != (pass == 1)) continue;
      const GlProgram& p = m->mainTexture() ? pictured : plain;
      glUseProgram(p.id);
      applyMaterial(p, *m);
      gl.SetCull(!m->doubleSided);
      gl.SetBlend(m->Transparent());
      gl.SetDepthWrite(!m->Transparent());
      drawRun(p, *g, int(i), 0, g->parts);
    }
  glBindVertexArray(0);

  std::vector<uint8_t> big(size_t(sw) * size_t(sh) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, sw, sh, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
  release();

  auto picture = std::make_shared<Texture>(w, h, pt.mesh->name + " portrait");
  picture->wrap = Texture::Wrap::Clamp;
  std::vector<uint8_t>& out = picture->Pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          // GL's rows start at the bottom; the picture's at the top
          const uint8_t* px = &big[(size_t(sh - 1 - (y * 2 + dy)) * size_t(sw) + size_t(x * 2 + dx)) * 4];
          const float a = px[3] / 255.f;
          for (int c = 0; c < 3; ++c) sum[c] += px[c] * a;
          sum[3] += a;
        }
      uint8_t* o = &out[(size_t(y) * size_t(w) + size_t(x)) * 4];
      for (int c = 0; c < 3; ++c) o[c] = sum[3] > 0.f ? uint8_t(std::lround(std::min(255.f, sum[c] / sum[3]))) : 0;
      o[3] = uint8_t(std::lround(sum[3] / 4.f * 255.f));
    }
  return picture;
}

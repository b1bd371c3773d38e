// The scene's passes: the frame's view and lights given to each program once a frame, a
// material's values, and the batches drawn run by run (opaque ones, then after the sky the
// blended ones), as many copies to a draw as the mesh has; and the sky.
#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RendererImpl.h"
#include "platform/render/ShaderSources.h"

namespace {
// Rounds to the nearest code first, so 7.9 counts as 8 and gives GL_ALWAYS. Code 4, zero and
// anything outside the table end up as GL_LEQUAL.
GLenum DepthFuncFromCode(float code) {
  switch (int(std::lround(code))) {
    case 1: return GL_NEVER;
    case 2: return GL_LESS;
    case 3: return GL_EQUAL;
    case 5: return GL_GREATER;
    case 6: return GL_NOTEQUAL;
    case 7: return GL_GEQUAL;
    case 8: return GL_ALWAYS;
    default: return GL_LEQUAL;
  }
}
}  // namespace

// Draws `count` placements from `first` on, as many copies to a draw as the mesh has (a jointed
// mesh's copy takes one placement for each of its parts).
void Renderer::Impl::drawRun(const GlProgram& p, const GpuMesh& mesh, int submesh, int first, int count) {
  // The caller must have p in use already, and count must be a whole multiple of mesh.parts, since
  // the divisions below drop a remainder. With 4 copies of 3 parts, a draw takes 12 placements, so
  // 30 of them go out as 12, 12 and 6: 4, 4 and 2 copies.
  glBindVertexArray(mesh.vao);
  const auto& [offset, perCopy] = mesh.submeshes[size_t(submesh)];
  const int perDraw = mesh.copies * mesh.parts;
  for (int done = 0; done < count; done += perDraw) {
    const int n = std::min(perDraw, count - done);
    // Reads on from one placement's rows into the next one's, so instances must lie packed as
    // three vec4s each. The shader's uRows holds 192 vec4s, which limits perDraw to 64 placements.
    glUniform4fv(p.rows, n * 3, instances[size_t(first + done)].rows);
    // A short last draw takes the front of the index range, which relies on the copies' indices
    // following one another, perCopy to each.
    glDrawElements(GL_TRIANGLES, perCopy * (n / mesh.parts), GL_UNSIGNED_INT, reinterpret_cast<void*>(offset));
    ++stats.drawCalls;
    stats.triangles += perCopy * (n / mesh.parts) / 3;
  }
  stats.instances += count / mesh.parts;
}

// Binds the program even when its values are already up to date, because drawBatches relies on it
// being current afterwards. The view, the lights and the shadow matrix must be final before the
// first call of a frame; later changes would not reach p until the next one.
void Renderer::Impl::applyFrameUniforms(const GlProgram& p, const Light* sun) {
  glUseProgram(p.id);
  if (p.framed == frame) return;  // a program keeps its uniforms: once a frame is enough
  p.framed = frame;
  if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(view));
  if (p.proj >= 0) glUniformMatrix4fv(p.proj, 1, GL_FALSE, glm::value_ptr(proj));
  if (p.cameraPos >= 0) glUniform3fv(p.cameraPos, 1, glm::value_ptr(cameraPos));
  if (p.shadowMatrix >= 0) glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  // One and a half shadow texels in world units: a radius of 40 on a 2048 map gives 80 / 2048 *
  // 1.5, about 0.06.
  if (p.normalOffset >= 0) glUniform1f(p.normalOffset, 1.5f * 2.f * shadowRadius / float(shadowTexSize));
  const RenderSettings& rs = RenderSettings::Current();
  if (p.sunDir >= 0) {
    // The shader wants the direction towards the sun, hence the minus. Without a sun the direction
    // is a placeholder and the black colour removes both of its terms.
    const Vec3 toSun = sun ? -sun->Place().Forward() : Vec3(0.f, 1.f, 0.f);
    const Vec3 sunColor = sun ? Rgb(sun->color, sun->intensity) : Vec3(0.f);
    glUniform3fv(p.sunDir, 1, glm::value_ptr(toSun));
    glUniform3fv(p.sunColor, 1, glm::value_ptr(sunColor));
  }
  if (p.ambientSky >= 0) {
    const Vec3 skyA = Rgb(rs.ambientSky, rs.ambientIntensity), groundA = Rgb(rs.ambientGround, rs.ambientIntensity);
    glUniform3fv(p.ambientSky, 1, glm::value_ptr(skyA));
    glUniform3fv(p.ambientGround, 1, glm::value_ptr(groundA));
  }
  if (p.fog >= 0) {
    const Vec3 fogColor = Rgb(rs.fogColor);
    glUniform3fv(p.fogColor, 1, glm::value_ptr(fogColor));
    // Sends the reciprocal so the shader multiplies: fog from 20 to 120 gives 0.01, and a point 70
    // away is half fogged. The floor avoids dividing by zero when start and end meet.
    glUniform2f(p.fog, rs.fogStart, 1.f / std::max(1e-3f, rs.fogEnd - rs.fogStart));
  }
  if (p.pointCount >= 0) {
    // the point lights nearest the camera
    std::array<std::pair<float, const Light*>, Light::kMaxPointLights> nearest{};
    int count = 0;
    for (const Light* l : Light::Live()) {
      if (l->type != LightType::Point) continue;
      // Measured to the edge of the light's reach, negative inside it: a light 30 away with range
      // 25 scores 5 and beats one 10 away with range 2, which scores 8.
      const float d = glm::length(l->Place().Position() - cameraPos) - l->range;
      if (count < Light::kMaxPointLights) nearest[size_t(count++)] = {d, l};
      else {
        // The array is full by now, so the search meets no empty entry; the farthest light kept
        // gives way to a nearer one.
        auto worst = std::max_element(nearest.begin(), nearest.end());
        if (d < worst->first) *worst = {d, l};
      }
    }
    glm::vec4 pos[Light::kMaxPointLights];
    Vec3 col[Light::kMaxPointLights];
    for (int i = 0; i < count; ++i) {
      const Light& l = *nearest[size_t(i)].second;
      // The shader divides by w, so a range of zero must not reach it.
      pos[i] = glm::vec4(l.Place().Position(), std::max(0.01f, l.range));
      col[i] = Rgb(l.color, l.intensity);
    }
    glUniform1i(p.pointCount, count);
    if (count > 0) {
      glUniform4fv(p.pointPos, count, glm::value_ptr(pos[0]));
      glUniform3fv(p.pointColor, count, glm::value_ptr(col[0]));
    }
  }
}

void Renderer::Impl::applyMaterial(const GlProgram& p, const Material& m) {
  // The fill's shaders use neither picture nor lighting, so colour and width are all they take.
  if (m.shader == Shader::OutlineFill) {
    const Color c = m.GetColor("_OutlineColor");
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    glUniform1f(p.width, m.GetFloat("_OutlineWidth"));
    return;
  }
  if (p.color >= 0) {
    const Color c = m.color();
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
  }
  if (p.mainTexST >= 0) {
    const Vec2 s = m.GetTextureScale("_MainTex"), o = m.GetTextureOffset("_MainTex");
    glUniform4f(p.mainTexST, s.x, s.y, o.x, o.y);
  }
  if (p.mainTex >= 0) {  // the textured variants
    glActiveTexture(GL_TEXTURE0);
    // Unit 1 holds the shadow map, so the picture has to stay on unit 0.
    glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(m.mainTexture()));
  }
  if (p.emission >= 0) {
    // Black is sent rather than nothing, or the glow of the last material drawn with this program
    // would remain.
    const Color e = m.HasColor("_EmissionColor") ? m.GetColor("_EmissionColor") : Color::Black();
    glUniform3f(p.emission, e.r, e.g, e.b);
  }
  if (p.gloss >= 0) glUniform1f(p.gloss, std::clamp(m.GetFloat("_Glossiness"), 0.f, 1.f));
}

void Renderer::Impl::drawBatches(const std::vector<Batch>& list, bool transparentPart) {
  const Light* sun = Light::Sun();
  const bool points = std::any_of(Light::Live().begin(), Light::Live().end(),
                                  [](const Light* l) { return l->type == LightType::Point; });
  const GlProgram* current = nullptr;
  const Material* currentMaterial = nullptr;
  // hand finished parts of the frame to the rasteriser early, so it shades them while the rest
  // is still being set up (a software rasteriser otherwise starts only when the frame ends)
  int sinceFlush = 0;
  for (const Batch& b : list) {
    const DrawItem& it = *b.item;
    // Both parts walk the same list in its own order, each skipping the other's batches.
    if ((it.queue >= RenderQueue::Transparent) != transparentPart) continue;
    sinceFlush += b.count;
    // The flush comes before the batch that reaches the limit is drawn: at a limit of 100, batches
    // of 60, 30 and 20 flush ahead of the third.
    if (config.flushEveryInstances > 0 && sinceFlush >= config.flushEveryInstances) {
      glFlush();
      sinceFlush = 0;
    }
    const Material& m = *it.material;
    // A cut-out picture on an item with shadow and fog gives 1 + 16 + 2 + 4 = 23; live point
    // lights make it 31 for a lit one.
    const int bits = (m.mainTexture() ? ShaderVariant::Textured : 0) | (m.HasFloat("_Cutoff") ? ShaderVariant::Cutout : 0) | it.variant;
    const GlProgram* p = m.shader == Shader::Lit           ? &programs.Lit(bits | (points ? ShaderVariant::Points : 0))
                         : m.shader == Shader::Unlit       ? &programs.Unlit(bits)
                         : m.shader == Shader::OutlineMask ? &programs.mask
                                                           : &programs.fill;
    if (!p->id) continue;
    if (p != current) {
      applyFrameUniforms(*p, sun);
      current = p;
      // Uniforms belong to a program, so the same material must be applied again after a switch.
      currentMaterial = nullptr;
    }
    if (&m != currentMaterial) {
      applyMaterial(*p, m);
      currentMaterial = &m;
      const GLenum zTest = m.HasFloat("_ZTest") ? DepthFuncFromCode(m.GetFloat("_ZTest")) : GL_LEQUAL;
      gl.SetDepthFunc(zTest);
      switch (m.shader) {
        case Shader::OutlineMask:
          // The mask marks the stencil alone, and the fill is tested against it, so a mask must be
          // drawn before its fill.
          gl.SetColorWrite(false), gl.SetDepthWrite(false), gl.SetCull(false), gl.SetBlend(false), gl.SetStencil(GlState::Stencil::WriteMask);
          break;
        case Shader::OutlineFill:
          gl.SetColorWrite(true), gl.SetDepthWrite(false), gl.SetCull(false), gl.SetBlend(true), gl.SetStencil(GlState::Stencil::OutsideMask);
          break;
        default:
          gl.SetColorWrite(true), gl.SetStencil(GlState::Stencil::Off), gl.SetCull(!m.doubleSided);
          // Blended surfaces still test depth but leave it unwritten, so they do not hide others
          // drawn after them.
          gl.SetBlend(m.Transparent()), gl.SetDepthWrite(!m.Transparent());
          break;
      }
    }
    drawRun(*p, *it.mesh, it.submesh, b.first, b.count);
  }
}

void Renderer::Impl::drawSky() {
  const GlProgram& sky = programs.sky;
  if (!sky.id) return;
  const RenderSettings& rs = RenderSettings::Current();
  // The sky's vertices land at depth 1, the value the buffer is normally cleared to, so GL_LESS
  // would reject the sky where nothing was drawn.
  gl.SetDepthFunc(GL_LEQUAL);
  gl.SetDepthWrite(false);
  gl.SetCull(false);
  gl.SetBlend(false);
  gl.SetColorWrite(true);
  gl.SetStencil(GlState::Stencil::Off);
  glUseProgram(sky.id);
  Mat4 turn = view;
  // Dropping the view's translation keeps the dome centred on the camera wherever it moves.
  turn[3] = glm::vec4(0.f, 0.f, 0.f, 1.f);
  const Mat4 skyViewProj = proj * turn;
  glUniformMatrix4fv(sky.viewProj, 1, GL_FALSE, glm::value_ptr(skyViewProj));
  glUniform3f(sky.top, rs.skyTop.r, rs.skyTop.g, rs.skyTop.b);
  glUniform3f(sky.horizon, rs.skyHorizon.r, rs.skyHorizon.g, rs.skyHorizon.b);
  glUniform3f(sky.ground, rs.skyGround.r, rs.skyGround.g, rs.skyGround.b);
  // The shader builds its vertices from gl_VertexID, but a core context still needs a vertex array
  // bound to draw.
  glBindVertexArray(skyVao);
  // Six vertices for each quad: 13 bands of 32 segments make 2496. The counts must match those the
  // shader was compiled with.
  glDrawArrays(GL_TRIANGLES, 0, ShaderSources::kSkyBands * ShaderSources::kSkySegments * 6);
  ++stats.drawCalls;
}

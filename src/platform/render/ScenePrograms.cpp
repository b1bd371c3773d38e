// The renderer's programs and the scene shaders' variants, linked from ShaderSources.
#include "platform/render/ScenePrograms.h"

#include <string>

#include "platform/render/GlShader.h"
#include "platform/render/ShaderSources.h"

using namespace ShaderSources;

// The fixed fragment sources carry their own version line, so only the vertex text gets one here,
// placed first as GLSL demands.
ScenePrograms::ScenePrograms(bool vertexLighting) : m_vertexLighting(vertexLighting) {
  const std::string version = "#version 330 core\n";
  depth.Load(LinkGlProgram(version + kInstanceInputs + kDepthVs, kDepthFs, "depth"));
  mask.Load(LinkGlProgram(version + kInstanceInputs + kDepthVs, kDepthFs, "outline mask"));
  fill.Load(LinkGlProgram(version + kInstanceInputs + kFillVs, kFlatFs, "outline fill"));
  // kSkyVs sizes its ring table by kBands, so both constants must be declared ahead of it: 13
  // bands call for 14 rings.
  sky.Load(LinkGlProgram(version + "const int kSegments = " + std::to_string(kSkySegments) +
                             ";\nconst int kBands = " + std::to_string(kSkyBands) + ";\n" + kSkyVs,
                         kSkyFs, "sky"));
  flat2d.Load(LinkGlProgram(version + "#define SCREEN\n" + kColouredVs, kColouredFs, "overlay"));
  lines.Load(LinkGlProgram(version + kColouredVs, kColouredFs, "debug lines"));
}

ScenePrograms::~ScenePrograms() {
  for (GlProgram* p : {&depth, &mask, &fill, &sky, &flat2d, &lines})
    if (p->id) glDeleteProgram(p->id);
  for (const Variants* v : {&m_lit, &m_unlit})
    for (const GlProgram& p : v->programs)
      if (p.id) glDeleteProgram(p.id);
}

const GlProgram& ScenePrograms::Lit(int bits) { return variant(m_lit, true, bits); }
// Dropping the other bits lets requests share a slot: 7 (Textured, Shadowed, Fog) becomes 5.
const GlProgram& ScenePrograms::Unlit(int bits) {
  return variant(m_unlit, false, bits & (ShaderVariant::Textured | ShaderVariant::Fog | ShaderVariant::Cutout));
}

// The bits are the slot's index, so they must stay within 0 to 31, the sum of all five flags.
const GlProgram& ScenePrograms::variant(Variants& v, bool litShading, int bits) {
  GlProgram& p = v.programs[size_t(bits)];
  if (v.linked[size_t(bits)]) return p;
  // Set before linking, so a variant that fails to link is not tried again on every request.
  v.linked[size_t(bits)] = true;
  std::string defines = "#version 330 core\n";
  // In unlit variants this moves the fog to the vertices.
  if (m_vertexLighting) defines += "#define VERTEX_LIGHTING\n";
  if (bits & ShaderVariant::Textured) defines += "#define TEXTURED\n";
  if (bits & ShaderVariant::Shadowed) defines += "#define SHADOWED\n";
  if (bits & ShaderVariant::Fog) defines += "#define FOG\n";
  if (bits & ShaderVariant::Points) defines += "#define POINT_LIGHTS\n";
  if (bits & ShaderVariant::Cutout) defines += "#define CUTOUT\n";
  // kFogAt goes ahead of kLighting, which reads the uCameraPos it declares.
  const std::string common = std::string(kFogAt) + kShadowAt + kLighting + (litShading ? kLitVaryings : kUnlitVaryings);
  // Both stages get the same defines and varyings text, so the outputs here match the inputs
  // below.
  const std::string vs = defines + "#define VARYING out\n" + kInstanceInputs + common + (litShading ? kLitVs : kUnlitVs);
  const std::string fs = defines + "#define VARYING in\n" + common + kAlbedo + (litShading ? kLitFs : kUnlitFs);
  p.Load(LinkGlProgram(vs, fs, litShading ? "lit" : "unlit"));
  return p;
}

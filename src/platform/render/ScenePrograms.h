#pragma once
#include <array>

#include "platform/render/GlProgram.h"

// The bits that pick a variant of the lit and unlit scene shaders, each one a #define of the
// sources (ShaderSources.cpp says why variants, not branches).
namespace ShaderVariant {
enum : int {
  Textured = 1,   // the material has a picture
  Shadowed = 2,   // takes the sun's shadow
  Fog = 4,        // reaches into the fog
  Points = 8,     // point lights are live (lit only)
  Cutout = 16,    // clear parts of the picture are cut out (the cards of far things)
};
}  // namespace ShaderVariant

// The renderer's programs: the fixed ones, linked at once, and the scene's lit and unlit
// shaders in variants by ShaderVariant bits, each linked the first time a frame wants it.
// Needs the GL context current for its whole life.
class ScenePrograms {
 public:
  // vertexLighting: lit variants shade per vertex (a software rasteriser) instead of per pixel
  explicit ScenePrograms(bool vertexLighting);
  ~ScenePrograms();
  ScenePrograms(const ScenePrograms&) = delete;
  ScenePrograms& operator=(const ScenePrograms&) = delete;

  const GlProgram& Lit(int bits);    // any ShaderVariant bits
  const GlProgram& Unlit(int bits);  // Textured, Fog and Cutout; the others are ignored

  GlProgram depth;   // the sun's shadow map
  GlProgram mask;    // the outline's mask (stencil only)
  GlProgram fill;    // the outline's fill
  GlProgram sky;
  GlProgram flat2d;  // the overlay
  GlProgram lines;   // debug lines

 private:
  struct Variants {
    std::array<GlProgram, 32> programs;
    std::array<bool, 32> linked{};
  };
  const GlProgram& variant(Variants& v, bool litShading, int bits);

  bool m_vertexLighting;
  Variants m_lit, m_unlit;
};

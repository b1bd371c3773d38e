#pragma once

// The GLSL text of the renderer's programs, in pieces put together by ScenePrograms: the scene's
// shaders are compiled in variants chosen by #defines put before the pieces (see ScenePrograms.h).
namespace ShaderSources {
// pieces every instanced scene shader shares
extern const char* const kInstanceInputs;  // attributes and the placements' rows (uRows), toWorld, normalToWorld
extern const char* const kFogAt;           // fogAt(world)
extern const char* const kShadowAt;        // shadowAt(coord), SHADOWED only
extern const char* const kLighting;        // lightAt(world, normal): ambient, point lights, the sun
extern const char* const kLitVaryings;     // what the lit vertices hand on, by variant
extern const char* const kUnlitVaryings;
extern const char* const kAlbedo;          // albedoAt(): colour, times the picture when TEXTURED

// the programs' own stages
extern const char* const kLitVs, * const kLitFs;
extern const char* const kUnlitVs, * const kUnlitFs;
extern const char* const kDepthVs, * const kDepthFs;  // the shadow map and the outline's mask
extern const char* const kFillVs, * const kFlatFs;    // the outline's fill
extern const char* const kSkyVs, * const kSkyFs;      // needs kSegments and kBands defined before it
extern const char* const kColouredVs, * const kColouredFs;  // the overlay (SCREEN defined) and debug lines

// The sky's dome: segments around, bands from the ground's ring to the top. kSkyVs's table of
// rings holds kSkyBands + 1 of them.
constexpr int kSkySegments = 32;
constexpr int kSkyBands = 13;
}  // namespace ShaderSources

// The GLSL text of the renderer's programs (see ShaderSources.h for how they are put together).
#include "platform/render/ShaderSources.h"

namespace ShaderSources {
// Attributes: 0 position, with w the placement the vertex takes: the copy of a replicated small
// mesh it belongs to, or for a jointed mesh copy times parts plus its part (one attribute fewer
// to fetch for every vertex), 1 normal, 2 texture channel 0, 3 texture channel 3 (the outline's
// smoothed normals).
// Identical things are drawn together: a mesh is stored as several copies (as many as fit a
// small vertex budget, at most kMaxCopies), and one draw covers up to that many placements,
// given as the rows of their 3x4 matrices in uRows, copy by copy. One draw of many copies is
// much cheaper on a software rasteriser than hardware instancing, which restarts its vertex
// pipeline for every instance; on a GPU the two cost about the same.
const char* const kInstanceInputs = R"(
layout(location = 0) in vec4 aVertex;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aSmooth;
uniform vec4 uRows[192];
vec4 iRow0, iRow1, iRow2;
vec3 aPosition;
void loadInstance() {
  aPosition = aVertex.xyz;
  int i = int(aVertex.w) * 3;
  iRow0 = uRows[i];
  iRow1 = uRows[i + 1];
  iRow2 = uRows[i + 2];
}
vec3 toWorld(vec3 p) {
  vec4 h = vec4(p, 1.0);
  return vec3(dot(iRow0, h), dot(iRow1, h), dot(iRow2, h));
}
// Normals go through the inverse transpose of rotation x scale, which is the placement's own
// linear part divided by the squared scale of each axis (placements do not shear).
vec3 normalToWorld(vec3 n) {
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
  vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
  vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  vec3 k = n / max(vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2)), vec3(1e-12));
  return c0 * k.x + c1 * k.y + c2 * k.z;
}
)";

// Every shader is compiled in variants: with or without a picture (TEXTURED), with or without
// the sun's shadow (SHADOWED), with or without fog (FOG), lit per pixel or per vertex
// (VERTEX_LIGHTING), with or without point lights (POINT_LIGHTS), cut out where the picture is
// clear or not (CUTOUT, the cards of far things). A software rasteriser runs
// both sides of every branch, and pays for every value handed from the vertices to the pixels
// (on every triangle and every block of pixels), so a variant leaves out all a surface does not
// need rather than skipping it at run time.
const char* const kFogAt = R"(
uniform vec3 uCameraPos;
uniform vec2 uFog;        // start, 1 / (end - start)
float fogAt(vec3 world) { return clamp((length(uCameraPos - world) - uFog.x) * uFog.y, 0.0, 1.0); }
)";

// The sun's light reaching a point of the shadow map: 0 in shadow, 1 lit. Shadows fade out
// over the outer tenth of the map on each side, so its edge never shows.
const char* const kShadowAt = R"(
#ifdef SHADOWED
uniform sampler2DShadow uShadowMap;
float shadowAt(vec3 coord) {
  vec2 edge = abs(coord.xy - 0.5);
  float fade = clamp((max(edge.x, edge.y) - 0.4) * 10.0, 0.0, 1.0);
  return mix(texture(uShadowMap, coord), 1.0, fade);
}
#endif
)";

// The lit shading, for pixels or (on a software rasteriser, where shading every pixel is what
// costs) for vertices: ambient light from sky and ground, point lights, the sun and its
// highlight. Both of the sun's terms are factors of its colour, so a vertex hands on two numbers.
const char* const kLighting = R"(
uniform float uGloss;
uniform vec3 uSunDir;     // towards the sun
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPos[4];    // xyz, range
uniform vec3 uPointColor[4];
struct Lighting {
  vec3 ambient;    // sky, ground and point lights: not shadowed
  float diffuse;   // the sun's: shadowed
  float specular;  // the sun's highlight, added over the surface colour: shadowed
};
Lighting lightAt(vec3 world, vec3 n) {
  Lighting l;
  l.diffuse = max(dot(n, uSunDir), 0.0);
  l.ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  l.specular = 0.0;
  if (uGloss > 0.0 && l.diffuse > 0.0) {  // matte surfaces skip it (a uniform branch on a GPU)
    vec3 h = normalize(normalize(uCameraPos - world) + uSunDir);
    float x = max(dot(n, h), 0.0);
    float k = mix(8.0, 96.0, uGloss);
    l.specular = uGloss * x / (k - k * x + x);  // Schlick's stand-in for pow(x, k)
  }
#ifdef POINT_LIGHTS
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i].xyz - world;
    float len = length(d);
    float fade = clamp(1.0 - len / uPointPos[i].w, 0.0, 1.0);
    l.ambient += uPointColor[i] * (max(dot(n, d / max(len, 1e-4)), 0.0) * fade * fade);
  }
#endif
  return l;
}
)";

// What the lit vertices hand to the pixels, by variant.
const char* const kLitVaryings = R"(
#ifdef TEXTURED
VARYING vec2 vUv;
#endif
#ifdef SHADOWED
VARYING vec3 vShadow;
#endif
#ifdef VERTEX_LIGHTING
VARYING vec3 vAmbient;
VARYING vec2 vSun;   // the sun's diffuse and highlight factors
#ifdef FOG
VARYING float vFog;
#endif
#else
VARYING vec3 vWorld;
VARYING vec3 vNormal;
#endif
)";

const char* const kLitVs = R"(
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uMainTexST;
uniform float uNormalOffset;
void main() {
  loadInstance();
  vec3 world = toWorld(aPosition);
  vec3 normal = normalToWorld(aNormal);
#ifdef TEXTURED
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
#endif
#ifdef SHADOWED
  // sampling a little off the surface along its normal keeps it from shadowing itself
  vShadow = (uShadowMatrix * vec4(world + normalize(normal) * uNormalOffset, 1.0)).xyz;
#endif
#ifdef VERTEX_LIGHTING
  Lighting l = lightAt(world, normalize(normal));
  vAmbient = l.ambient;
  vSun = vec2(l.diffuse, l.specular);
#ifdef FOG
  vFog = fogAt(world);
#endif
#else
  vWorld = world;
  vNormal = normal;
#endif
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// A surface's own colour: its material's, times its picture in the textured variants.
const char* const kAlbedo = R"(
uniform vec4 uColor;
#ifdef TEXTURED
uniform sampler2D uMainTex;
vec4 albedoAt() { return uColor * texture(uMainTex, vUv); }
#else
vec4 albedoAt() { return uColor; }
#endif
)";

const char* const kLitFs = R"(
uniform vec3 uEmission;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 albedo = albedoAt();
#ifdef CUTOUT
  if (albedo.a < 0.5) discard;  // a picture's clear surround
#endif
#ifdef VERTEX_LIGHTING
  vec3 ambient = vAmbient;
  vec2 sun = vSun;
#else
  Lighting l = lightAt(vWorld, normalize(gl_FrontFacing ? vNormal : -vNormal));
  vec3 ambient = l.ambient;
  vec2 sun = vec2(l.diffuse, l.specular);
#endif
#ifdef SHADOWED
  sun *= shadowAt(vShadow);
#endif
  vec3 color = albedo.rgb * (ambient + uSunColor * sun.x) + uSunColor * sun.y + uEmission;
#ifdef FOG
#ifdef VERTEX_LIGHTING
  color = mix(color, uFogColor, vFog);
#else
  color = mix(color, uFogColor, fogAt(vWorld));
#endif
#endif
  fragColor = vec4(color, albedo.a);
}
)";

const char* const kUnlitVaryings = R"(
#ifdef TEXTURED
VARYING vec2 vUv;
#endif
#ifdef FOG
#ifdef VERTEX_LIGHTING
VARYING float vFog;
#else
VARYING vec3 vWorld;
#endif
#endif
)";

const char* const kUnlitVs = R"(
uniform mat4 uViewProj;
uniform vec4 uMainTexST;
void main() {
  loadInstance();
  vec3 world = toWorld(aPosition);
#ifdef TEXTURED
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
#endif
#ifdef FOG
#ifdef VERTEX_LIGHTING
  vFog = fogAt(world);
#else
  vWorld = world;
#endif
#endif
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kUnlitFs = R"(
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 c = albedoAt();
#ifdef CUTOUT
  if (c.a < 0.5) discard;
#endif
#ifdef FOG
#ifdef VERTEX_LIGHTING
  c.rgb = mix(c.rgb, uFogColor, vFog);
#else
  c.rgb = mix(c.rgb, uFogColor, fogAt(vWorld));
#endif
#endif
  fragColor = c;
}
)";

const char* const kDepthVs = R"(
uniform mat4 uViewProj;
void main() {
  loadInstance();
  gl_Position = uViewProj * vec4(toWorld(aPosition), 1.0);
}
)";

const char* const kDepthFs = R"(#version 330 core
void main() {}
)";

// the outline's fill: pushed out along the smoothed normal by a width that stays the same on
// screen whatever the distance
const char* const kFillVs = R"(
uniform mat4 uView;
uniform mat4 uProj;
uniform float uWidth;
void main() {
  loadInstance();
  vec4 viewPos = uView * vec4(toWorld(aPosition), 1.0);
  vec3 viewNormal = mat3(uView) * normalToWorld(aSmooth);
  float len = length(viewNormal);
  viewNormal = len > 1e-6 ? viewNormal / len : vec3(0.0);
  gl_Position = uProj * vec4(viewPos.xyz + viewNormal * (-viewPos.z) * uWidth / 1000.0, 1.0);
}
)";

const char* const kFlatFs = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// The sky: a dome of rings around the camera, drawn on the far plane, its colours worked out at
// the rings and blended across the bands between them. The rings stand at even steps of
// sqrt(height) above the horizon, so the blend follows the colour curve closely while every
// pixel only takes an interpolated colour (the whole screen of sky costs as little as it can).
// The shader is given both counts, so its table of rings must hold kSkyBands + 1 of them.
const char* const kSkyVs = R"(
uniform mat4 uViewProj;   // the camera's, without its position
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
const float kRing[kBands + 1] = float[](-1.0, -0.25, -0.12, 0.0, 0.01, 0.04, 0.09, 0.16, 0.25, 0.36, 0.49,
                                        0.64, 0.81, 1.0);
void main() {
  int tri = gl_VertexID / 3, corner = gl_VertexID % 3;
  int band = tri / (2 * kSegments), seg = (tri / 2) % kSegments;
  // two triangles a quad: (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1), as (segment step, ring step)
  ivec2 q = (tri % 2 == 0) ? ivec2[3](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1))[corner]
                           : ivec2[3](ivec2(0, 0), ivec2(1, 1), ivec2(0, 1))[corner];
  float y = kRing[band + q.y];
  float a = float(seg + q.x) * (6.28318530718 / float(kSegments));
  float r = sqrt(max(1.0 - y * y, 0.0));
  vec3 dir = vec3(r * cos(a), y, r * sin(a));
  vColor = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uGround, clamp(-y * 4.0, 0.0, 1.0));
  gl_Position = (uViewProj * vec4(dir, 1.0)).xyww;
}
)";

const char* const kSkyFs = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Coloured vertices: the overlay's in screen pixels (with SCREEN defined), debug lines' in the world.
const char* const kColouredVs = R"(
#ifdef SCREEN
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
#else
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
#endif
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
  vColor = aColor;
#ifdef SCREEN
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
#else
  gl_Position = uViewProj * vec4(aPosition, 1.0);
#endif
}
)";

const char* const kColouredFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
}  // namespace ShaderSources

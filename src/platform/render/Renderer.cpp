#include "platform/render/Renderer.h"

#include "platform/render/GlShader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/window/Screen.h"

namespace {
// ---- shaders ----------------------------------------------------------------------------------
// Attributes: 0 position, with w the copy of a replicated small mesh the vertex belongs to (one
// attribute fewer to fetch for every vertex), 1 normal, 2 texture channel 0, 3 texture channel
// 3 (the outline's smoothed normals).
// Identical things are drawn together: a mesh is stored as several copies (as many as fit a
// small vertex budget, at most kMaxCopies), and one draw covers up to that many placements,
// given as the rows of their 3x4 matrices in uRows, copy by copy. One draw of many copies is
// much cheaper on a software rasteriser than hardware instancing, which restarts its vertex
// pipeline for every instance; on a GPU the two cost about the same.
constexpr const char* kInstanceInputs = R"(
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
constexpr const char* kFogAt = R"(
uniform vec3 uCameraPos;
uniform vec2 uFog;        // start, 1 / (end - start)
float fogAt(vec3 world) { return clamp((length(uCameraPos - world) - uFog.x) * uFog.y, 0.0, 1.0); }
)";

// The sun's light reaching a point of the shadow map: 0 in shadow, 1 lit. Shadows fade out
// over the outer tenth of the map on each side, so its edge never shows.
constexpr const char* kShadowAt = R"(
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
constexpr const char* kLighting = R"(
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
constexpr const char* kLitVaryings = R"(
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

constexpr const char* kLitVs = R"(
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
constexpr const char* kAlbedo = R"(
uniform vec4 uColor;
#ifdef TEXTURED
uniform sampler2D uMainTex;
vec4 albedoAt() { return uColor * texture(uMainTex, vUv); }
#else
vec4 albedoAt() { return uColor; }
#endif
)";

constexpr const char* kLitFs = R"(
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

constexpr const char* kUnlitVaryings = R"(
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

constexpr const char* kUnlitVs = R"(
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

constexpr const char* kUnlitFs = R"(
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

constexpr const char* kDepthVs = R"(
uniform mat4 uViewProj;
void main() {
  loadInstance();
  gl_Position = uViewProj * vec4(toWorld(aPosition), 1.0);
}
)";

constexpr const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// the outline's fill: pushed out along the smoothed normal by a width that stays the same on
// screen whatever the distance
constexpr const char* kFillVs = R"(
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

constexpr const char* kFlatFs = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// The sky: a dome of rings around the camera, drawn on the far plane, its colours worked out at
// the rings and blended across the bands between them. The rings stand at even steps of
// sqrt(height) above the horizon, so the blend follows the colour curve closely while every
// pixel only takes an interpolated colour (the whole screen of sky costs as little as it can).
// The shader is given both counts, so its table of rings must hold kSkyBands + 1 of them.
constexpr int kSkySegments = 32;
constexpr int kSkyBands = 13;
constexpr const char* kSkyVs = R"(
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

constexpr const char* kSkyFs = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

constexpr const char* kOverlayVs = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kOverlayFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A shader's or a program's status: logs the driver's message when it failed.
bool Succeeded(GLuint id, GLenum status, PFNGLGETSHADERIVPROC getStatus, PFNGLGETSHADERINFOLOGPROC getLog,
               const std::string& failure) {
  GLint ok = 0;
  getStatus(id, status, &ok);
  if (ok) return true;
  char log[2048] = {};
  getLog(id, sizeof log, nullptr, log);
  Log::Error(failure + log);
  return false;
}

GLuint Compile(GLenum type, const std::string& source, const char* what) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  if (Succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                std::string("Renderer: the ") + what + " shader does not compile: "))
    return s;
  glDeleteShader(s);
  return 0;
}

GLuint Link(const std::string& vs, const std::string& fs, const char* what) {
  const GLuint v = Compile(GL_VERTEX_SHADER, vs, what), f = Compile(GL_FRAGMENT_SHADER, fs, what);
  GLuint p = 0;
  if (v && f) {
    p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    if (!Succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
                   std::string("Renderer: the ") + what + " shader does not link: ")) {
      glDeleteProgram(p);
      p = 0;
    }
  }
  if (v) glDeleteShader(v);
  if (f) glDeleteShader(f);
  return p;
}

// Uniform locations of one program; -1 where the program has no such uniform.
struct Program {
  GLuint id = 0;
  GLint viewProj = -1, view = -1, proj = -1, shadowMatrix = -1, mainTexST = -1, normalOffset = -1;
  GLint mainTex = -1, shadowMap = -1, color = -1, emission = -1, gloss = -1;
  GLint sunDir = -1, sunColor = -1, ambientSky = -1, ambientGround = -1, cameraPos = -1;
  GLint fogColor = -1, fog = -1, pointCount = -1, pointPos = -1, pointColor = -1, width = -1;
  GLint top = -1, horizon = -1, ground = -1, screen = -1;
  GLint rows = -1;
  mutable int framed = -1;  // the frame whose view and lights were last given to it

  void Load(GLuint program) {
    id = program;
    if (!id) return;
    auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
    viewProj = at("uViewProj"), view = at("uView"), proj = at("uProj"), shadowMatrix = at("uShadowMatrix");
    mainTexST = at("uMainTexST"), normalOffset = at("uNormalOffset"), mainTex = at("uMainTex");
    shadowMap = at("uShadowMap"), color = at("uColor"), emission = at("uEmission"), gloss = at("uGloss");
    sunDir = at("uSunDir"), sunColor = at("uSunColor");
    ambientSky = at("uAmbientSky"), ambientGround = at("uAmbientGround"), cameraPos = at("uCameraPos");
    fogColor = at("uFogColor"), fog = at("uFog"), pointCount = at("uPointCount"), pointPos = at("uPointPos");
    pointColor = at("uPointColor"), width = at("uWidth");
    top = at("uTop"), horizon = at("uHorizon"), ground = at("uGround"), screen = at("uScreen");
    rows = at("uRows");
    glUseProgram(id);
    if (mainTex >= 0) glUniform1i(mainTex, 0);
    if (shadowMap >= 0) glUniform1i(shadowMap, 1);
  }
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t id = 0, version = 0;
  std::weak_ptr<Mesh> owner;
  int copies = 1;  // of the mesh in the buffers, one after the other
  std::vector<std::pair<size_t, GLsizei>> submeshes;  // byte offset into the index buffer, indices of one copy
  Vec3 centre{0.f};
  float radius = 0.f;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  std::weak_ptr<Texture> owner;
};

struct InstanceData {  // what one drawn copy of a mesh needs: its placement's rows
  float rows[12];
};
static_assert(sizeof(InstanceData) == 48);
constexpr int kReplicaVertexBudget = 2048;  // vertices of all copies of one small mesh together
constexpr int kMaxCopies = 64;
static_assert(kMaxCopies * 3 == 192, "the shaders' uRows holds three rows for each copy");

struct DrawItem {
  int queue;
  Shader shader;
  const Material* material;
  GpuMesh* mesh;
  int submesh;
  uint8_t variant;  // the shader variant bits the renderer and the frame call for (Impl::kShadowed ...)
  int instance;    // index of the renderer's matrices this frame
  float distance;  // of its centre from the camera: blended surfaces are sorted by it
  float nearest;   // where its bounding sphere begins: opaque ones are drawn nearest first
};

struct Batch {
  const DrawItem* item;  // the first of the run
  int first;             // its first placement in `instances`
  int count;
  float nearest;         // distance of its nearest instance's bounding sphere from the camera
};
}  // namespace

struct Renderer::Impl {
  RendererConfig config;
  Stats stats;
  Overlay overlay;
  std::vector<std::unique_ptr<ScreenLayer>> layers;
  // a layer set GL state behind our back: forget what we believe is set, and switch the depth
  // test back on, which every pass but the overlay takes for granted
  void restoreAfterLayer() {
    glEnable(GL_DEPTH_TEST);
    depthFunc = 0;
    cull = blend = depthWrite = colorWrite = stencilMode = -1;
  }

  // shader variants by these bits, linked when first wanted (unlit ones use kTextured and kFog)
  static constexpr int kTextured = 1, kShadowed = 2, kFog = 4, kPoints = 8, kCutout = 16;
  struct Variants {
    std::array<Program, 32> programs;
    std::array<bool, 32> linked{};
  };
  Variants lit, unlit;
  const Program& variant(Variants& v, bool litShading, int bits);
  Program depth, mask, fill, sky, flat2d, lines;
  bool vertexLighting = false;
  GLuint skyVao = 0, overlayVao = 0, overlayVbo = 0, lineVao = 0, lineVbo = 0;
  std::vector<DebugLine> debugLines;
  std::vector<float> lineVertices;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowTexSize = 0;
  // what the shadow map holds: the sun's view and every caster drawn into it; a frame that would
  // draw the same map again keeps it (a still player in a still store draws it once)
  uint64_t shadowMapKey = 0;
  bool shadowMapHeld = false;
  uint64_t shadowKey() const;
  GLuint whiteTex = 0;
  // Cards: pictures of far things, by the look they show (mesh, materials and front)
  struct Card {
    std::shared_ptr<Material> material;  // lit, the picture cut out at its clear surround
    MeshPtr mesh;                        // the picture's rectangle, metres, centred, facing -z
    Vec3 centre{0.f};                    // of the look's bounds, in its own space
    float reach = 0.f;                   // from there to the bounds' side, across the ground: the card stands that far out
  };
  struct CardWanted {
    uint64_t key;
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    Vec3 front;
  };
  std::unordered_map<uint64_t, Card> cards;
  std::vector<CardWanted> cardsWanted;  // asked for while collecting, painted before the next frame
  const Card* cardFor(const MeshRenderer& r, const MeshPtr& mesh);
  void paintCards();
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuTexture> textures;
  int frame = 0;

  // per-frame scratch, kept to avoid allocating every frame
  std::vector<InstanceData> perRenderer;
  std::vector<DrawItem> items, shadowItems;
  std::vector<Batch> batches, shadowBatches;
  std::vector<InstanceData> instances;

  // per-frame view
  Mat4 view{1.f}, proj{1.f}, viewProj{1.f}, shadowMatrix{1.f}, lightViewProj{1.f};
  Vec3 cameraPos{0.f};
  float lodScale = 1.f;  // distances are measured as if the view were 60 degrees high
  std::array<glm::vec4, 6> planes{};
  bool shadowsThisFrame = false;
  Vec3 lightPos{0.f}, shadowCentre{0.f};
  Quat lightRot{1.f, 0.f, 0.f, 0.f};
  float shadowRadius = 0.f, shadowFar = 0.f;

  // GL state we change per batch
  GLenum depthFunc = 0;
  int cull = -1, blend = -1, depthWrite = -1, colorWrite = -1, stencilMode = -1;

  Impl(RendererConfig c);
  ~Impl();
  GpuMesh* meshFor(const MeshPtr& mesh);
  GLuint textureFor(const TexturePtr& texture);
  void purge(bool all);
  void prepareView(const Camera& camera);
  void prepareShadow(const Light& sun, const Camera& camera);
  void collect();
  void buildBatches(std::vector<DrawItem>& list, std::vector<Batch>& out, bool shadowPass);
  void drawRun(const Program& p, const GpuMesh& mesh, int submesh, int first, int count);
  void drawShadowMap();
  void drawBatches(const std::vector<Batch>& list, bool transparentPart);
  void drawSky(const Camera& camera);
  void drawOverlay();
  TexturePtr drawPortrait(const Portrait& portrait);
  void drawLines();
  void applyFrameUniforms(const Program& p, const Light* sun);
  void applyMaterial(const Program& p, const Material& m);
  void setDepthFunc(GLenum f);
  void setCull(bool on);
  void setBlend(bool on);
  void setDepthWrite(bool on);
  void setColorWrite(bool on);
  void setStencil(int mode);  // 0 off, 1 write the mask, 2 draw outside the mask
};

namespace {
Vec3 Rgb(const Color& c, float k = 1.f) { return Vec3(c.r, c.g, c.b) * k; }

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

// A 64-bit FNV-1a digest of whatever is added: tells whether a frame's inputs are the last ones.
struct Digest {
  uint64_t value = 1469598103934665603ull;
  void add(const void* data, size_t bytes) {
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
};

void StoreInstance(InstanceData& out, const Mat4& world) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) out.rows[r * 4 + c] = world[c][r];  // glm stores columns
}

// Whether a point lies on the front of a plane given in the space of placement `world`: the
// point is taken into that space through the placement's axes (rotation times scale, no shear).
bool SeenFrom(const Mat4& world, const Vec4& plane, const Vec3& point) {
  const Vec3 d = point - Vec3(world[3]);
  Vec3 local;
  for (int i = 0; i < 3; ++i) {
    const Vec3 axis(world[i]);
    local[i] = glm::dot(axis, d) / std::max(glm::dot(axis, axis), 1e-12f);
  }
  return glm::dot(Vec3(plane), local) + plane.w > 0.f;
}

float MaxScale(const Mat4& m) {
  return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])), glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}
}  // namespace

Renderer::Impl::Impl(RendererConfig c) : config(c) {
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                        renderer.find("SwiftShader") != std::string::npos;
  vertexLighting = config.lighting == Lighting::PerVertex || (config.lighting == Lighting::Auto && software);
  const std::string version = "#version 330 core\n";
  depth.Load(Link(version + kInstanceInputs + kDepthVs, kDepthFs, "depth"));
  mask.Load(Link(version + kInstanceInputs + kDepthVs, kDepthFs, "outline mask"));
  fill.Load(Link(version + kInstanceInputs + kFillVs, kFlatFs, "outline fill"));
  sky.Load(Link("#version 330 core\nconst int kSegments = " + std::to_string(kSkySegments) +
                    ";\nconst int kBands = " + std::to_string(kSkyBands) + ";\n" + kSkyVs,
                kSkyFs, "sky"));
  flat2d.Load(Link(kOverlayVs, kOverlayFs, "overlay"));
  lines.Load(Link(kLineVs, kOverlayFs, "debug lines"));

  glGenVertexArrays(1, &skyVao);
  glGenVertexArrays(1, &overlayVao);
  glGenBuffers(1, &overlayVbo);
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Overlay::Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Overlay::Vertex), reinterpret_cast<void*>(sizeof(Vec2)));
  glGenVertexArrays(1, &lineVao);
  glGenBuffers(1, &lineVbo);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTex);
  glBindTexture(GL_TEXTURE_2D, whiteTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // the sun's shadow map; a 1-texel one when shadows are off keeps the lit shader's sampler valid
  shadowTexSize = config.shadows ? std::clamp(config.shadowMapSize, 256, 8192) : 1;
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowTexSize, shadowTexSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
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
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
  glCullFace(GL_BACK);
}

Renderer::Impl::~Impl() {
  purge(true);
  for (Program* p : {&depth, &mask, &fill, &sky, &flat2d, &lines})
    if (p->id) glDeleteProgram(p->id);
  for (const Variants* v : {&lit, &unlit})
    for (const Program& p : v->programs)
      if (p.id) glDeleteProgram(p.id);
  glDeleteBuffers(1, &overlayVbo);
  glDeleteVertexArrays(1, &skyVao);
  glDeleteVertexArrays(1, &overlayVao);
  glDeleteVertexArrays(1, &lineVao);
  glDeleteBuffers(1, &lineVbo);
  glDeleteTextures(1, &whiteTex);
  glDeleteTextures(1, &shadowTex);
  if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
}

const Program& Renderer::Impl::variant(Variants& v, bool litShading, int bits) {
  Program& p = v.programs[size_t(bits)];
  if (v.linked[size_t(bits)]) return p;
  v.linked[size_t(bits)] = true;
  std::string defines = "#version 330 core\n";
  if (vertexLighting) defines += "#define VERTEX_LIGHTING\n";
  if (bits & kTextured) defines += "#define TEXTURED\n";
  if (bits & kShadowed) defines += "#define SHADOWED\n";
  if (bits & kFog) defines += "#define FOG\n";
  if (bits & kPoints) defines += "#define POINT_LIGHTS\n";
  if (bits & kCutout) defines += "#define CUTOUT\n";
  const std::string common = std::string(kFogAt) + kShadowAt + kLighting + (litShading ? kLitVaryings : kUnlitVaryings);
  const std::string vs = defines + "#define VARYING out\n" + kInstanceInputs + common + (litShading ? kLitVs : kUnlitVs);
  const std::string fs = defines + "#define VARYING in\n" + common + kAlbedo + (litShading ? kLitFs : kUnlitFs);
  p.Load(Link(vs, fs, litShading ? "lit" : "unlit"));
  return p;
}

// ---- resources -------------------------------------------------------------------------------------
GpuMesh* Renderer::Impl::meshFor(const MeshPtr& mesh) {
  GpuMesh& g = meshes[mesh->Id()];
  if (g.version == mesh->Version()) return g.vao ? &g : nullptr;
  g.id = mesh->Id();
  g.version = mesh->Version();
  g.owner = mesh;
  std::string why;
  if (!mesh->Valid(&why)) {
    Log::Warning("Renderer: mesh '" + mesh->name + "' is not drawn: " + why);
    return nullptr;
  }
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  // interleaved: position 3 and copy 1, normal 3, channel 0 (2), channel 3 (3)
  constexpr int kFloats = 12;
  const size_t n = mesh->positions.size();
  g.copies = std::clamp(kReplicaVertexBudget / int(n), 1, kMaxCopies);
  std::vector<float> v(n * kFloats * size_t(g.copies), 0.f);
  Vec3 lo = mesh->positions[0], hi = lo;
  for (size_t i = 0; i < n; ++i) {
    const Vec3& p = mesh->positions[i];
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    const Vec3 nor = mesh->normals.empty() ? Vec3(0.f, 1.f, 0.f) : mesh->normals[i];
    const Vec3 uv0 = mesh->uv[0].empty() ? Vec3(0.f) : mesh->uv[0][i];
    const Vec3 uv3 = mesh->uv[3].empty() ? Vec3(0.f) : mesh->uv[3][i];
    for (int c = 0; c < g.copies; ++c) {
      const float all[kFloats] = {p.x, p.y, p.z, float(c), nor.x, nor.y, nor.z, uv0.x, uv0.y, uv3.x, uv3.y, uv3.z};
      std::memcpy(&v[(size_t(c) * n + i) * kFloats], all, sizeof all);
    }
  }
  g.centre = (lo + hi) * 0.5f;
  float r2 = 0.f;
  for (const Vec3& p : mesh->positions) r2 = std::max(r2, glm::dot(p - g.centre, p - g.centre));
  g.radius = std::sqrt(r2);
  std::vector<uint32_t> indices;
  g.submeshes.clear();
  for (const auto& tris : mesh->submeshes) {  // each submesh: its copies side by side
    g.submeshes.push_back({indices.size() * sizeof(uint32_t), GLsizei(tris.size())});
    for (int c = 0; c < g.copies; ++c)
      for (uint32_t i : tris) indices.push_back(i + uint32_t(c) * uint32_t(n));
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = kFloats * sizeof(float);
  auto attr = [&](GLuint loc, int size, int offsetFloats) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(size_t(offsetFloats) * sizeof(float)));
  };
  attr(0, 4, 0);
  attr(1, 3, 4);
  attr(2, 2, 7);
  attr(3, 3, 9);
  glBindVertexArray(0);
  return &g;
}

GLuint Renderer::Impl::textureFor(const TexturePtr& texture) {
  if (!texture) return whiteTex;
  GpuTexture& g = textures[texture->Id()];
  if (g.id && g.version == texture->Version()) return g.id;
  g.version = texture->Version();
  g.owner = texture;
  if (!g.id) glGenTextures(1, &g.id);
  const int w = texture->Width(), h = texture->Height();
  // pictures are stored top row first; texture coordinates start at the bottom
  std::vector<uint8_t> flipped(texture->Pixels().size());
  const size_t row = size_t(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(flipped.data() + size_t(y) * row, texture->Pixels().data() + size_t(h - 1 - y) * row, row);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  const bool linear = texture->filter == Texture::Filter::Linear;
  if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  texture->mipmaps ? (linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = texture->wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.id;
}

void Renderer::Impl::purge(bool all) {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (!all && !it->second.owner.expired()) {
      ++it;
      continue;
    }
    GpuMesh& g = it->second;
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    it = meshes.erase(it);
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (!all && !it->second.owner.expired()) {
      ++it;
      continue;
    }
    if (it->second.id) glDeleteTextures(1, &it->second.id);
    it = textures.erase(it);
  }
}

// ---- the frame's view ------------------------------------------------------------------------------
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

void Renderer::Impl::prepareShadow(const Light& sun, const Camera& camera) {
  const Vec3 dir = sun.Place().Forward();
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

// ---- collecting and batching -------------------------------------------------------------------------
void Renderer::Impl::collect() {
  perRenderer.clear();
  items.clear();
  shadowItems.clear();
  const Quat toLight = glm::inverse(lightRot);
  for (MeshRenderer* r : MeshRenderer::Live()) {
    if (r->materials.empty()) continue;
    const MeshPtr mesh = r->mesh();
    if (!mesh || mesh->positions.empty() || mesh->submeshes.empty()) continue;
    GpuMesh* g = meshFor(mesh);
    if (!g) continue;
    const Mat4 world = r->Place().WorldMatrix();
    const Vec3 c = Vec3(world * glm::vec4(g->centre, 1.f));
    const float radius = g->radius * MaxScale(world);
    const float distance = glm::length(c - cameraPos);
    // a sphere around the camera (the room's floor, walls and ceiling seen from inside) is taken
    // to begin at its far side: it lies behind what stands in it, and drawn after that it shades
    // only the pixels left uncovered
    const float nearest = distance > radius ? distance - radius : distance + radius;
    // the cheaper look: drawn from its distance on, and always for the shadow (detail such as
    // a label never shows in one)
    GpuMesh* far = nullptr;
    if (r->lodMesh && r->lodDistance > 0.f && !r->lodMaterials.empty() && !r->lodMesh->positions.empty() &&
        !r->lodMesh->submeshes.empty())
      far = meshFor(r->lodMesh);
    const bool useFar = far && distance * lodScale > r->lodDistance;
    bool inView = r->seenFrom == Vec4(0.f) || SeenFrom(world, r->seenFrom, cameraPos);
    for (const auto& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -radius) {
        inView = false;
        break;
      }
    bool caster = false;
    int variant = 0;
    if (shadowsThisFrame) {
      const Vec3 l = toLight * (c - lightPos);
      // across the sun's rays within the map's square: what lies wholly outside it neither
      // casts into the map nor takes a shadow from it
      const bool across = std::abs(l.x) <= shadowRadius + radius && std::abs(l.y) <= shadowRadius + radius;
      if (r->receiveShadows && across) variant |= kShadowed;
      // small things (products) cast shadows only near the camera, where they can be seen
      const bool nearEnough = radius >= config.smallCasterRadius || distance < config.smallCasterDistance;
      caster = r->castShadows && nearEnough && across && l.z >= -radius && l.z <= shadowFar + radius;
    }
    if (!inView && !caster) continue;
    const RenderSettings& rs = RenderSettings::Current();
    if (rs.fog && distance + radius > rs.fogStart) variant |= kFog;  // within the start of the fog, no fog to work out
    const int index = int(perRenderer.size());
    perRenderer.emplace_back();
    StoreInstance(perRenderer.back(), world);
    const Card* card = inView && r->cardDistance > 0.f && distance * lodScale > r->cardDistance ? cardFor(*r, mesh) : nullptr;
    GpuMesh* cardQuad = card ? meshFor(card->mesh) : nullptr;
    if (cardQuad) {
      // turned about the up axis to face the camera, the picture the way up it was painted
      const float scale = MaxScale(world);
      Vec3 centre = Vec3(world * glm::vec4(card->centre, 1.f));
      Vec3 toCamera = cameraPos - centre;
      toCamera.y = 0.f;
      toCamera = glm::dot(toCamera, toCamera) > 1e-8f ? glm::normalize(toCamera) : Vec3(0.f, 0.f, -1.f);
      // where the thing's near side is: lit and shaded as that side, never inside its own shadow
      centre += toCamera * (card->reach * scale);
      Mat4 m(1.f);
      m[0] = glm::vec4(glm::cross(Math::Up, -toCamera) * scale, 0.f);
      m[1] = glm::vec4(Math::Up * scale, 0.f);
      m[2] = glm::vec4(-toCamera * scale, 0.f);
      m[3] = glm::vec4(centre, 1.f);
      const int cardIndex = int(perRenderer.size());
      perRenderer.emplace_back();
      StoreInstance(perRenderer.back(), m);
      items.push_back({card->material->renderQueue, Shader::Lit, card->material.get(), cardQuad, 0, uint8_t(variant), cardIndex,
                       distance, nearest});
      ++stats.cards;
    } else if (inView) {
      GpuMesh* mesh = useFar ? far : g;
      const std::vector<MaterialPtr>& materials = useFar ? r->lodMaterials : r->materials;
      const int subCount = int(mesh->submeshes.size());
      for (size_t i = 0; i < materials.size(); ++i)
        if (const Material* m = materials[i].get())
          items.push_back({m->renderQueue, m->shader, m, mesh, std::min(int(i), subCount - 1), uint8_t(variant), index,
                           distance, nearest});
    }
    bool castsAny = false;
    if (caster) {
      GpuMesh* mesh = far ? far : g;
      const std::vector<MaterialPtr>& materials = far ? r->lodMaterials : r->materials;
      const size_t solidParts = std::min(materials.size(), mesh->submeshes.size());
      for (size_t i = 0; i < solidParts; ++i) {
        const Material* m = materials[i].get();
        if (!m || m->Transparent() || (m->shader != Shader::Lit && m->shader != Shader::Unlit)) continue;
        shadowItems.push_back({0, Shader::Lit, nullptr, mesh, int(i), 0, index, 0.f, 0.f});
        castsAny = true;
      }
    }
    stats.visible += inView;
    stats.shadowCasters += castsAny;
  }
}

void Renderer::Impl::buildBatches(std::vector<DrawItem>& list, std::vector<Batch>& out, bool shadowPass) {
  out.clear();
  auto sameRun = [&](const DrawItem& a, const DrawItem& b) {
    if (shadowPass) return a.mesh == b.mesh && a.submesh == b.submesh;
    return a.queue == b.queue && a.shader == b.shader && a.material == b.material && a.mesh == b.mesh &&
           a.submesh == b.submesh && a.variant == b.variant;
  };
  std::sort(list.begin(), list.end(), [&](const DrawItem& a, const DrawItem& b) {
    if (!shadowPass) {
      if (a.queue != b.queue) return a.queue < b.queue;
      // blended surfaces: far ones first, so nearer ones blend over them
      if (a.queue >= RenderQueue::Transparent && a.distance != b.distance) return a.distance > b.distance;
      if (a.shader != b.shader) return a.shader < b.shader;
      if (a.material != b.material) return a.material->Id() < b.material->Id();
    }
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.nearest != b.nearest) return a.nearest < b.nearest;
    return a.instance < b.instance;
  });
  for (size_t i = 0; i < list.size(); ++i) {
    if (out.empty() || !sameRun(*out.back().item, list[i])) out.push_back({&list[i], int(instances.size()), 0, list[i].nearest});
    instances.push_back(perRenderer[size_t(list[i].instance)]);
    ++out.back().count;
    out.back().nearest = std::min(out.back().nearest, list[i].nearest);
  }
  if (shadowPass) return;
  // opaque runs front to back, so nearer surfaces hide what is behind them before it is shaded
  const auto blended = std::find_if(out.begin(), out.end(), [](const Batch& b) { return b.item->queue >= RenderQueue::Transparent; });
  std::stable_sort(out.begin(), blended, [](const Batch& a, const Batch& b) {
    return a.item->queue != b.item->queue ? a.item->queue < b.item->queue : a.nearest < b.nearest;
  });
}

// Draws `count` instances from `first` on, as many to a draw as the mesh has copies.
void Renderer::Impl::drawRun(const Program& p, const GpuMesh& mesh, int submesh, int first, int count) {
  glBindVertexArray(mesh.vao);
  const auto& [offset, perCopy] = mesh.submeshes[size_t(submesh)];
  for (int done = 0; done < count; done += mesh.copies) {
    const int n = std::min(mesh.copies, count - done);
    glUniform4fv(p.rows, n * 3, instances[size_t(first + done)].rows);
    glDrawElements(GL_TRIANGLES, perCopy * n, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset));
    ++stats.drawCalls;
    stats.triangles += perCopy * n / 3;
  }
  stats.instances += count;
}

// ---- GL state ------------------------------------------------------------------------------------------
void Renderer::Impl::setDepthFunc(GLenum f) {
  if (f != depthFunc) glDepthFunc(depthFunc = f);
}
void Renderer::Impl::setCull(bool on) {
  if (int(on) == cull) return;
  cull = on;
  on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
}
void Renderer::Impl::setBlend(bool on) {
  if (int(on) == blend) return;
  blend = on;
  if (on) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}
void Renderer::Impl::setDepthWrite(bool on) {
  if (int(on) == depthWrite) return;
  depthWrite = on;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}
void Renderer::Impl::setColorWrite(bool on) {
  if (int(on) == colorWrite) return;
  colorWrite = on;
  glColorMask(on, on, on, on);
}
void Renderer::Impl::setStencil(int mode) {
  if (mode == stencilMode) return;
  stencilMode = mode;
  if (mode == 0) {
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  if (mode == 1) {
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilMask(0xFF);
  } else {
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMask(0x00);
  }
}

// ---- passes ---------------------------------------------------------------------------------------------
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
  setDepthWrite(true);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (!depth.id || shadowBatches.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  setColorWrite(false);
  setBlend(false);
  setStencil(0);
  setCull(true);
  setDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  glUseProgram(depth.id);
  glUniformMatrix4fv(depth.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  for (const Batch& b : shadowBatches) drawRun(depth, *b.item->mesh, b.item->submesh, b.first, b.count);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::applyFrameUniforms(const Program& p, const Light* sun) {
  glUseProgram(p.id);
  if (p.framed == frame) return;  // a program keeps its uniforms: once a frame is enough
  p.framed = frame;
  if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(view));
  if (p.proj >= 0) glUniformMatrix4fv(p.proj, 1, GL_FALSE, glm::value_ptr(proj));
  if (p.cameraPos >= 0) glUniform3fv(p.cameraPos, 1, glm::value_ptr(cameraPos));
  if (p.shadowMatrix >= 0) glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  if (p.normalOffset >= 0) glUniform1f(p.normalOffset, 1.5f * 2.f * shadowRadius / float(shadowTexSize));
  const RenderSettings& rs = RenderSettings::Current();
  if (p.sunDir >= 0) {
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
    glUniform2f(p.fog, rs.fogStart, 1.f / std::max(1e-3f, rs.fogEnd - rs.fogStart));
  }
  if (p.pointCount >= 0) {
    // the point lights nearest the camera
    std::array<std::pair<float, const Light*>, Light::kMaxPointLights> nearest{};
    int count = 0;
    for (const Light* l : Light::Live()) {
      if (l->type != LightType::Point) continue;
      const float d = glm::length(l->Place().Position() - cameraPos) - l->range;
      if (count < Light::kMaxPointLights) nearest[size_t(count++)] = {d, l};
      else {
        auto worst = std::max_element(nearest.begin(), nearest.end());
        if (d < worst->first) *worst = {d, l};
      }
    }
    glm::vec4 pos[Light::kMaxPointLights];
    Vec3 col[Light::kMaxPointLights];
    for (int i = 0; i < count; ++i) {
      const Light& l = *nearest[size_t(i)].second;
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

void Renderer::Impl::applyMaterial(const Program& p, const Material& m) {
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
    glBindTexture(GL_TEXTURE_2D, textureFor(m.mainTexture()));
  }
  if (p.emission >= 0) {
    const Color e = m.HasColor("_EmissionColor") ? m.GetColor("_EmissionColor") : Color::Black();
    glUniform3f(p.emission, e.r, e.g, e.b);
  }
  if (p.gloss >= 0) glUniform1f(p.gloss, std::clamp(m.GetFloat("_Glossiness"), 0.f, 1.f));
}

void Renderer::Impl::drawBatches(const std::vector<Batch>& list, bool transparentPart) {
  const Light* sun = Light::Sun();
  const bool points = std::any_of(Light::Live().begin(), Light::Live().end(),
                                  [](const Light* l) { return l->type == LightType::Point; });
  const Program* current = nullptr;
  const Material* currentMaterial = nullptr;
  // hand finished parts of the frame to the rasteriser early, so it shades them while the rest
  // is still being set up (a software rasteriser otherwise starts only when the frame ends)
  int sinceFlush = 0;
  for (const Batch& b : list) {
    const DrawItem& it = *b.item;
    if ((it.queue >= RenderQueue::Transparent) != transparentPart) continue;
    sinceFlush += b.count;
    if (config.flushEveryInstances > 0 && sinceFlush >= config.flushEveryInstances) {
      glFlush();
      sinceFlush = 0;
    }
    const Material& m = *it.material;
    const int bits = (m.mainTexture() ? kTextured : 0) | (m.HasFloat("_Cutoff") ? kCutout : 0) | it.variant;
    const Program* p = m.shader == Shader::Lit           ? &variant(lit, true, bits | (points ? kPoints : 0))
                       : m.shader == Shader::Unlit       ? &variant(unlit, false, bits & (kTextured | kFog | kCutout))
                       : m.shader == Shader::OutlineMask ? &mask
                                                         : &fill;
    if (!p->id) continue;
    if (p != current) {
      applyFrameUniforms(*p, sun);
      current = p;
      currentMaterial = nullptr;
    }
    if (&m != currentMaterial) {
      applyMaterial(*p, m);
      currentMaterial = &m;
      const GLenum zTest = m.HasFloat("_ZTest") ? DepthFuncFromCode(m.GetFloat("_ZTest")) : GL_LEQUAL;
      setDepthFunc(zTest);
      switch (m.shader) {
        case Shader::OutlineMask:
          setColorWrite(false), setDepthWrite(false), setCull(false), setBlend(false), setStencil(1);
          break;
        case Shader::OutlineFill:
          setColorWrite(true), setDepthWrite(false), setCull(false), setBlend(true), setStencil(2);
          break;
        default:
          setColorWrite(true), setStencil(0), setCull(!m.doubleSided);
          setBlend(m.Transparent()), setDepthWrite(!m.Transparent());
          break;
      }
    }
    drawRun(*p, *it.mesh, it.submesh, b.first, b.count);
  }
}

void Renderer::Impl::drawSky(const Camera&) {
  if (!sky.id) return;
  const RenderSettings& rs = RenderSettings::Current();
  setDepthFunc(GL_LEQUAL);
  setDepthWrite(false);
  setCull(false);
  setBlend(false);
  setColorWrite(true);
  setStencil(0);
  glUseProgram(sky.id);
  Mat4 turn = view;
  turn[3] = glm::vec4(0.f, 0.f, 0.f, 1.f);
  const Mat4 skyViewProj = proj * turn;
  glUniformMatrix4fv(sky.viewProj, 1, GL_FALSE, glm::value_ptr(skyViewProj));
  glUniform3f(sky.top, rs.skyTop.r, rs.skyTop.g, rs.skyTop.b);
  glUniform3f(sky.horizon, rs.skyHorizon.r, rs.skyHorizon.g, rs.skyHorizon.b);
  glUniform3f(sky.ground, rs.skyGround.r, rs.skyGround.g, rs.skyGround.b);
  glBindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, kSkyBands * kSkySegments * 6);
  ++stats.drawCalls;
}

void Renderer::Impl::drawLines() {
  if (debugLines.empty() || !lines.id) return;
  lineVertices.clear();
  for (const DebugLine& l : debugLines)
    for (const Vec3& p : {l.from, l.to})
      lineVertices.insert(lineVertices.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
  setDepthFunc(GL_LEQUAL);
  setDepthWrite(false);
  setBlend(true);
  setColorWrite(true);
  setStencil(0);
  glUseProgram(lines.id);
  glUniformMatrix4fv(lines.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lineVertices.size() * sizeof(float)), lineVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, GLsizei(lineVertices.size() / 7));
  ++stats.drawCalls;
}

void Renderer::Impl::drawOverlay() {
  // the touch controls are drawn fresh each time; what the frame added stays for a redraw
  const size_t framesOwn = overlay.Triangles().size();
  if (const InputSystem* input = InputSystem::Current()) {
    const TouchControlsView& t = input->TouchControls();
    if (t.visible) {
      // dark glass with a light rim, so they read over bright floors and dark shelves alike
      const Color glass{0.05f, 0.08f, 0.12f, 0.35f}, pressed{0.05f, 0.08f, 0.12f, 0.55f};
      const Color rim{1.f, 1.f, 1.f, 0.75f}, knob{1.f, 1.f, 1.f, 0.85f};
      const float rimWidth = std::max(2.f, t.stickRadius * 0.05f);
      overlay.Circle(t.stickBase, t.stickRadius, t.stickHeld ? pressed : glass);
      overlay.Ring(t.stickBase, t.stickRadius, rimWidth, rim);
      overlay.Circle(t.stickKnob, t.stickRadius * 0.42f, knob);
      overlay.Circle(t.jumpCentre, t.jumpRadius, t.jumpHeld ? pressed : glass);
      overlay.Ring(t.jumpCentre, t.jumpRadius, rimWidth, rim);
      const float h = t.jumpRadius * 0.3f;
      overlay.Text(t.jumpCentre - Vec2(Overlay::TextWidth("JUMP", h) * 0.5f, h * 0.5f), "JUMP", h, knob);
    }
  }
  const auto& v = overlay.Triangles();
  if (v.empty() || !flat2d.id) {
    overlay.Truncate(framesOwn);
    return;
  }
  glDisable(GL_DEPTH_TEST);
  setCull(false);
  setBlend(true);
  setColorWrite(true);
  setStencil(0);
  glUseProgram(flat2d.id);
  glUniform2f(flat2d.screen, float(Screen::width), float(Screen::height));
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Overlay::Vertex)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
  ++stats.drawCalls;
  glEnable(GL_DEPTH_TEST);
  overlay.Truncate(framesOwn);
}

// ---- portraits --------------------------------------------------------------------------------------------
TexturePtr Renderer::Impl::drawPortrait(const Portrait& pt) {
  if (!pt.mesh || pt.mesh->submeshes.empty()) return nullptr;
  const Program& plain = variant(lit, true, 0);
  const Program& pictured = variant(lit, true, kTextured);
  if (!plain.id || !pictured.id) return nullptr;
  GpuMesh* g = meshFor(pt.mesh);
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
  setDepthWrite(true);
  setColorWrite(true);
  setStencil(0);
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

  instances.clear();
  instances.emplace_back();
  StoreInstance(instances.back(), Mat4(1.f));
  // the portrait's light, in the two unshadowed variants without point lights
  const Vec3 toLight = glm::length(pt.towardsLight) > 0.f ? glm::normalize(pt.towardsLight) : Vec3(0.f, 1.f, 0.f);
  const Vec3 lightColor = Rgb(pt.light), sky = Rgb(pt.ambientSky), ground = Rgb(pt.ambientGround);
  for (const Program* p : {&plain, &pictured}) {
    glUseProgram(p->id);
    p->framed = -1;  // the next frame sets its own view and lights again
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(pvp));
    glUniform3fv(p->cameraPos, 1, glm::value_ptr(pt.eye));
    glUniform3fv(p->sunDir, 1, glm::value_ptr(toLight));
    glUniform3fv(p->sunColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(p->ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(p->ambientGround, 1, glm::value_ptr(ground));
  }
  setDepthFunc(GL_LEQUAL);
  for (int pass = 0; pass < 2; ++pass)  // opaque parts, then see-through ones over them
    for (size_t i = 0; i < g->submeshes.size() && i < pt.materials.size(); ++i) {
      const Material* m = pt.materials[i].get();
      if (!m || (m->shader != Shader::Lit && m->shader != Shader::Unlit) || m->Transparent() != (pass == 1)) continue;
      const Program& p = m->mainTexture() ? pictured : plain;
      glUseProgram(p.id);
      applyMaterial(p, *m);
      setCull(!m->doubleSided);
      setBlend(m->Transparent());
      setDepthWrite(!m->Transparent());
      drawRun(p, *g, int(i), 0, 1);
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

// ---- cards ------------------------------------------------------------------------------------------------
namespace {
// A card's rectangle. Its corners' normals lean out to the sides and a little up, so the card is
// lit as a rounded thing is, lighter on the side the light comes from, not as one flat face.
MeshPtr CardMesh(std::string name, Vec2 size) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  const float x = size.x * 0.5f, y = size.y * 0.5f;
  m->positions = {{-x, -y, 0.f}, {-x, y, 0.f}, {x, y, 0.f}, {x, -y, 0.f}};
  m->normals = {glm::normalize(Vec3(-0.55f, 0.05f, -0.83f)), glm::normalize(Vec3(-0.55f, 0.45f, -0.7f)),
                glm::normalize(Vec3(0.55f, 0.45f, -0.7f)), glm::normalize(Vec3(0.55f, 0.05f, -0.83f))};
  m->SetUVs(0, std::vector<Vec2>{{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}});
  m->AddSubmesh({0, 1, 2, 0, 2, 3});  // clockwise seen from -z
  m->RecalculateBounds();
  return m;
}
}  // namespace

const Renderer::Impl::Card* Renderer::Impl::cardFor(const MeshRenderer& r, const MeshPtr& mesh) {
  Digest d;
  d.add(mesh->Id());
  for (const MaterialPtr& m : r.materials) d.add(m ? m->Id() : uint64_t(0));
  for (int i = 0; i < 3; ++i) d.add(int32_t(std::lround(r.cardFront[i] * 1000.f)));
  const uint64_t key = d.value;
  if (const auto it = cards.find(key); it != cards.end()) return it->second.material ? &it->second : nullptr;
  if (std::none_of(cardsWanted.begin(), cardsWanted.end(), [&](const CardWanted& w) { return w.key == key; }))
    cardsWanted.push_back({key, mesh, r.materials, r.cardFront});
  return nullptr;
}

// Paints a few of the cards asked for in the last frame: each is the look seen straight from its
// front, from far off through a narrow view (nearly without perspective), in even light, so the
// scene's own light and shadow fall on it as on the thing itself.
void Renderer::Impl::paintCards() {
  constexpr int kCardsAFrame = 4;
  constexpr int kCardPixels = 48;  // high; far things are a few dozen pixels at most
  int painted = 0;
  for (const CardWanted& w : cardsWanted) {
    if (cards.count(w.key)) continue;
    if (painted++ == kCardsAFrame) break;
    Card& card = cards[w.key];  // left without a material when it cannot be painted: the far look stays
    const Bounds& b = w.mesh->GetBounds();
    Vec3 front(w.front.x, 0.f, w.front.z);
    front = glm::dot(front, front) > 1e-8f ? glm::normalize(front) : Vec3(0.f, 0.f, -1.f);
    const Vec3 across = glm::cross(Math::Up, -front);
    const Vec3 centre = b.Center();
    float half = 0.f;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z);
      half = std::max(half, std::abs(glm::dot(p - centre, across)));
    }
    constexpr float kMargin = 1.08f;  // the nearer parts look a little larger
    const float width = std::max(0.005f, 2.f * half * kMargin), height = std::max(0.005f, (b.max.y - b.min.y) * kMargin);
    const float away = 20.f * std::max(width, height);
    Portrait pt;
    pt.mesh = w.mesh;
    pt.materials = w.materials;
    pt.target = centre;
    pt.eye = centre + front * away;
    pt.fieldOfView = glm::degrees(2.f * std::atan(height * 0.5f / away));
    pt.height = kCardPixels;
    pt.width = std::clamp(int(std::lround(kCardPixels * width / height)), 4, 4 * kCardPixels);
    pt.light = Color::Black();
    pt.ambientSky = pt.ambientGround = Color::White();
    TexturePtr picture = drawPortrait(pt);
    if (!picture) continue;
    auto m = std::make_shared<Material>(w.mesh->name + " card", Shader::Lit);
    m->SetMainTexture(picture);
    m->SetFloat("_Cutoff", 0.5f);
    m->SetFloat("_Glossiness", 0.f);
    m->doubleSided = true;
    card.material = m;
    card.centre = centre;
    card.reach = std::max(b.max.x - b.min.x, b.max.z - b.min.z) * 0.5f;
    card.mesh = CardMesh(w.mesh->name + " card", {height * float(pt.width) / float(pt.height), height});
  }
  cardsWanted.clear();  // what was left is asked for again while collecting
}

// ---- Renderer ---------------------------------------------------------------------------------------------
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
  if (++r.frame % 120 == 0) r.purge(false);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width, Screen::height);
  r.setDepthWrite(true);
  r.setColorWrite(true);
  r.setStencil(0);
  const Color& clear = RenderSettings::Current().skyHorizon;
  glClearColor(clear.r, clear.g, clear.b, 1.f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  if (const Camera* camera = Camera::Main()) {
    const auto prepareStart = clock::now();
    r.prepareView(*camera);
    const Light* sun = Light::Sun();
    r.shadowsThisFrame = r.config.shadows && r.shadowFbo && sun && sun->shadows;
    if (r.shadowsThisFrame) r.prepareShadow(*sun, *camera);
    r.collect();
    r.instances.clear();
    r.buildBatches(r.shadowItems, r.shadowBatches, true);
    r.buildBatches(r.items, r.batches, false);
    r.stats.prepareMs = std::chrono::duration<double, std::milli>(clock::now() - prepareStart).count();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, r.shadowTex);
    const uint64_t shadowKey = r.shadowsThisFrame ? r.shadowKey() : 0;
    if (r.shadowsThisFrame && (!r.shadowMapHeld || shadowKey != r.shadowMapKey)) {
      // the map is sampled by the lit shader: unbind it from the unit while drawing into it
      glBindTexture(GL_TEXTURE_2D, 0);
      r.drawShadowMap();
      if (r.config.flushEveryInstances > 0) glFlush();  // the map can be rasterised while the view is set up
      glBindTexture(GL_TEXTURE_2D, r.shadowTex);
      glViewport(0, 0, Screen::width, Screen::height);
      r.shadowMapKey = shadowKey;
      r.shadowMapHeld = true;
      r.stats.shadowMapDrawn = true;
    }
    glActiveTexture(GL_TEXTURE0);
    r.drawBatches(r.batches, false);
    r.drawSky(*camera);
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

unsigned LinkGlProgram(const std::string& vs, const std::string& fs, const char* what) { return Link(vs, fs, what); }

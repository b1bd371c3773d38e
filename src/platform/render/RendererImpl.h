#pragma once
// The renderer's private side, shared by its files (never included from outside the renderer):
//   Renderer.cpp          the frame in order, the view, the public calls
//   RendererCollect.cpp   collecting the frame's draws in phases, and batching them
//   RendererPasses.cpp    the scene's passes: frame uniforms, materials, batches, the sky
//   ShadowPass.cpp        the sun's shadow map: its view, kept while it would come out the same
//   FarCards.cpp          pictures of far things on cards turned to the camera
//   Portraits.cpp         one model drawn away from the scene into a picture
//   OverlayPass.cpp       debug lines and the overlay (touch controls included)
// and its parts: ScenePrograms (shaders and their variants), GpuCache (meshes and pictures
// uploaded), GlState (the GL state cache).
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/GlState.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Overlay.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScenePrograms.h"

class Camera;
class Light;
class MeshRenderer;

inline Vec3 Rgb(const Color& c, float k = 1.f) { return Vec3(c.r, c.g, c.b) * k; }

// One submesh of one placement to draw, in either pass.
struct DrawItem {
  int queue;
  Shader shader;
  const Material* material;
  GpuMesh* mesh;
  int submesh;
  uint8_t variant;  // the ShaderVariant bits the renderer and the frame call for
  int instance;     // index of the renderer's matrices this frame
  float distance;   // of its centre from the camera: blended surfaces are sorted by it
  float nearest;    // where its bounding sphere begins: opaque ones are drawn nearest first
};

// A run of identical draw items, drawn together.
struct Batch {
  const DrawItem* item;  // the first of the run
  int first;             // its first placement in `instances`
  int count;
  float nearest;         // distance of its nearest instance's bounding sphere from the camera
};

// A picture of a far thing, by the look it shows (mesh, materials and front).
struct Card {
  std::shared_ptr<Material> material;  // lit, the picture cut out at its clear surround
  MeshPtr mesh;                        // the picture's rectangle, metres, centred, facing -z
  Vec3 centre{0.f};                    // of the look's bounds, in its own space
  float reach = 0.f;                   // from there to the bounds' side, across the ground: the card stands that far out
};

// One live renderer the camera or the sun's map sees, as the phases of collecting hand it on.
// Every field is written by the phase that owns it (no defaults: the table is reused each frame).
struct SeenRenderer {
  // cull
  const MeshRenderer* renderer;
  const Mesh* look;   // its own mesh, held by the renderer
  GpuMesh* mesh;      // that mesh uploaded
  GpuMesh* far;       // its cheaper look; nullptr when it has none
  Mat4 world;
  int parts;          // placements it takes: 1, or a jointed one's parts
  int firstJoint;     // where the world matrices of parts 1 on begin in jointWorlds
  Vec3 centre;        // of its bounding sphere (a jointed one's: around every part), in the world
  float radius, distance, nearest;
  bool inView;        // by the camera (culled by the view and the plane it is seen from)
  bool caster;        // into the sun's shadow map
  uint8_t variant;    // ShaderVariant bits: shadowed, fog
  // choose the look
  bool useFar;
  const Card* card;   // nullptr: none wanted, or not painted yet
  GpuMesh* cardQuad;
  int instance;       // its placement in perRenderer; a card's, or its other parts', follow it
};

struct Renderer::Impl {
  // the renderer's own
  RendererConfig config;
  Stats stats;
  Overlay overlay;
  std::vector<std::unique_ptr<ScreenLayer>> layers;
  std::vector<DebugLine> debugLines;
  int frame = 0;

  // its parts
  ScenePrograms programs;
  GpuCache gpu;
  GlState gl;
  GLuint skyVao = 0, overlayVao = 0, overlayVbo = 0, lineVao = 0, lineVbo = 0;
  std::vector<float> lineVertices;

  // the sun's shadow map; a 1-texel one when shadows are off keeps the lit shader's sampler valid
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowTexSize = 0;
  // what the shadow map holds: the sun's view and every caster drawn into it; a frame that would
  // draw the same map again keeps it (a still player in a still store draws it once)
  uint64_t shadowMapKey = 0;
  bool shadowMapHeld = false;

  // cards
  struct CardWanted {
    uint64_t key;
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    Vec3 front;
  };
  std::unordered_map<uint64_t, Card> cards;
  std::vector<CardWanted> cardsWanted;  // asked for while collecting, painted before the next frame

  // per-frame scratch, kept to avoid allocating every frame
  std::vector<SeenRenderer> seenTable;  // as long as the most renderers seen yet
  size_t seenCount = 0;
  std::span<SeenRenderer> seen() { return {seenTable.data(), seenCount}; }
  std::vector<InstanceData> perRenderer;
  std::vector<Mat4> jointWorlds;  // of the parts of jointed renderers seen, found while culling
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

  Impl(RendererConfig c);
  ~Impl();

  // the frame (Renderer.cpp)
  void prepareView(const Camera& camera);
  void restoreAfterLayer();

  // collecting (RendererCollect.cpp): cull -> choose the look -> shadow casters -> emit
  void collect();
  void cull();
  void chooseLooks();
  void gatherShadowCasters();
  void emit();
  void batch();  // both passes' items into runs, their placements into `instances`
  void buildBatches(std::vector<DrawItem>& list, std::vector<Batch>& out, bool shadowPass);

  // the scene's passes (RendererPasses.cpp)
  void drawRun(const GlProgram& p, const GpuMesh& mesh, int submesh, int first, int count);
  void drawBatches(const std::vector<Batch>& list, bool transparentPart);
  void drawSky();
  void applyFrameUniforms(const GlProgram& p, const Light* sun);
  void applyMaterial(const GlProgram& p, const Material& m);

  // the sun's shadow map (ShadowPass.cpp)
  void createShadowMap();
  void destroyShadowMap();
  void prepareShadow(const Camera& camera);  // whether the frame has shadows, and the sun's view
  uint64_t shadowKey() const;
  void updateShadowMap();  // binds the map to unit 1, drawn first unless the one it holds still stands
  void drawShadowMap();

  // cards (FarCards.cpp)
  const Card* cardFor(const MeshRenderer& r, const Mesh& mesh);  // nullptr until it is painted
  Mat4 cardPlacement(const Card& card, const Mat4& world, float scale) const;
  void paintCards();

  // portraits (Portraits.cpp)
  TexturePtr drawPortrait(const Portrait& portrait);

  // debug lines and the overlay (OverlayPass.cpp)
  void createOverlayBuffers();
  void destroyOverlayBuffers();
  void drawLines();
  void drawOverlay();
};

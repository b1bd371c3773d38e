#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Color.h"
#include "platform/math/DebugLine.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

class Overlay;

// One model drawn on its own, away from the scene, and read back into a picture (the HUD's
// product icons). Positions are in the model's own space.
struct Portrait {
  MeshPtr mesh;
  std::vector<MaterialPtr> materials;  ///< material i draws submesh i
  Vec3 eye{0.f, 0.f, -1.f};            ///< where the model is seen from
  Vec3 target{0.f};                    ///< the point looked at, in the middle of the picture
  float fieldOfView = 30.f;            ///< vertical, degrees
  int width = 128, height = 128;       ///< pixels. [Limit: 1..1024]
  Vec3 towardsLight{-0.45f, 0.8f, -0.4f};  ///< the key light comes from this way
  Color light = Color::Hex(0xfff4e6);
  Color ambientSky = Color::Hex(0x9aa8bd);
  Color ambientGround = Color::Hex(0x6c6258);
};

// Where lit surfaces are shaded. Auto: per vertex on a software rasteriser (where shading every
// pixel is what costs most), per pixel on a GPU. Per vertex, highlights on curved shapes are
// softer and a double-sided surface's back is lit like its front; shadows stay per pixel.
enum class Lighting : uint8_t { Auto, PerPixel, PerVertex };

struct RendererConfig {
  bool shadows = true;
  Lighting lighting = Lighting::Auto;
  int shadowMapSize = 2048;     ///< texels per side of the sun's map: 8 mm over 16 m, no steps near the player
  float shadowDistance = 16.f;  ///< metres around the camera that receive shadows
  float smallCasterRadius = 0.35f;   ///< objects smaller than this (metres, bounding radius)...
  float smallCasterDistance = 8.f;   ///< ...cast shadows only this close to the camera
  int flushEveryInstances = 800;     ///< hand the frame to the rasteriser in parts this big (0: at the end)
};

// A flat layer drawn over the scene and under the overlay (the HUD), in the order added.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual void Draw() = 0;  // the frame's GL state: default framebuffer, full viewport
};

// Draws the scene at step 7 of the frame: the sun's shadow map, every live MeshRenderer
// (identical mesh, submesh and material pairs instanced together; opaque first, then the sky,
// then blended materials back to front and the outline passes by their queue) and the
// overlay. Needs the window's OpenGL context to be current for its whole life.
class Renderer : public EngineSystem {
 public:
  SystemSlot Slot() const override { return SystemSlot::Draw; }
  explicit Renderer(RendererConfig config = {});
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // figures of the last drawn frame
  struct Stats {
    int renderers = 0;       // live renderers looked at
    int visible = 0;         // inside the camera's view
    int shadowCasters = 0;   // drawn into the shadow map
    int drawCalls = 0;       // both passes
    int instances = 0;       // both passes
    int triangles = 0;       // both passes, before culling back faces
    bool shadowMapDrawn = false;  // false when the sun's map from the frame before still held
    int cards = 0;           // things drawn as a picture on a card
    double prepareMs = 0.0;  // CPU time of our own work: culling, sorting, batching, instance data
    double submitMs = 0.0;   // all of Draw on the calling thread, including the driver's share of the GL calls
  };
  const Stats& LastStats() const;
  Overlay& GetOverlay();
  RendererConfig& Config();
  // World-space lines drawn over the scene this frame (collider wires, navigation paths);
  // dropped when the next frame begins, like the overlay.
  std::vector<DebugLine>& DebugLines();

  void PollInput() override;  // a new frame: last frame's overlay is dropped
  // Draws a portrait into a fresh picture with a clear background (alpha 0 around the model),
  // smoothed by drawing at twice the size. nullptr, with a log line, when it cannot be drawn.
  // Leaves the frame's own drawing state as it was; call it between frames.
  TexturePtr DrawPortrait(const Portrait& portrait);

  void AddLayer(std::unique_ptr<ScreenLayer> layer);

  void Draw() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

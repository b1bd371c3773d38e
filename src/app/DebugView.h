#pragma once
#include "platform/core/Engine.h"

class Renderer;

// F3 shows and hides what the simulation sees: collider wires (solid green, triggers yellow,
// sleeping bodies grey), the navigation mesh's edges and the agents' paths.
class DebugView : public EngineSystem {
 public:
  SystemSlot Slot() const override { return SystemSlot::Debug; }
  explicit DebugView(Renderer& renderer) : m_renderer(renderer) {}
  bool Shown() const { return m_shown; }

  void PollInput() override;
  void LateFrame() override;

 private:
  Renderer& m_renderer;
  bool m_shown = false;
};

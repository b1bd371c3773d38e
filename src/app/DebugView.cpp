/*
 * Flips a switch on F3 and, while it is on, has physics and navigation add their lines to the
 * renderer's debug lines late in the frame.
 */
#include "app/DebugView.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

void DebugView::PollInput() {
  if (const InputSystem* input = InputSystem::Current(); input && input->KeyPressed(Key::F3)) m_shown = !m_shown;
}

void DebugView::LateFrame() {
  if (!m_shown) return;
  Engine* engine = Engine::Current();
  if (!engine) return;
  // Either system may be absent from the engine; the other still draws.
  if (const auto* physics = engine->GetSystem<PhysicsWorld>()) physics->AppendDebugLines(m_renderer.DebugLines());
  if (const auto* navigation = engine->GetSystem<NavigationWorld>()) navigation->AppendDebugLines(m_renderer.DebugLines());
}

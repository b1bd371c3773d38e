// What is drawn over the scene: world-space debug lines, and the overlay (the frame's own
// shapes and text, and the touch controls drawn fresh each time).
#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/input/Input.h"
#include "platform/render/RendererImpl.h"
#include "platform/window/Screen.h"

// Each attribute pointer captures the buffer bound at the time of the call, so each array's buffer
// is bound before its pointers are set. The draw methods then only bind, upload and draw.
void Renderer::Impl::createOverlayBuffers() {
  glGenVertexArrays(1, &overlayVao);
  glGenBuffers(1, &overlayVbo);
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  glEnableVertexAttribArray(0);
  // Two floats of position, then four of colour starting right after the Vec2. This must follow
  // the member order of Overlay::Vertex.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Overlay::Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Overlay::Vertex), reinterpret_cast<void*>(sizeof(Vec2)));
  glGenVertexArrays(1, &lineVao);
  glGenBuffers(1, &lineVbo);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glEnableVertexAttribArray(0);
  // Seven floats per vertex, position then colour, in the order drawLines pushes them.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

void Renderer::Impl::destroyOverlayBuffers() {
  glDeleteBuffers(1, &overlayVbo);
  glDeleteVertexArrays(1, &overlayVao);
  glDeleteVertexArrays(1, &lineVao);
  glDeleteBuffers(1, &lineVbo);
}

void Renderer::Impl::drawLines() {
  if (debugLines.empty() || !programs.lines.id) return;
  lineVertices.clear();
  for (const DebugLine& l : debugLines)
    for (const Vec3& p : {l.from, l.to})
      lineVertices.insert(lineVertices.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
  // The lines are tested against depth but do not write it, so a line never hides what is drawn
  // after it.
  gl.SetDepthFunc(GL_LEQUAL);
  gl.SetDepthWrite(false);
  gl.SetBlend(true);
  gl.SetColorWrite(true);
  gl.SetStencil(GlState::Stencil::Off);
  glUseProgram(programs.lines.id);
  glUniformMatrix4fv(programs.lines.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lineVertices.size() * sizeof(float)), lineVertices.data(), GL_STREAM_DRAW);
  // Seven floats make one vertex and two vertices one line: three debug lines give 42 floats and 6
  // vertices.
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
      // The rim is a twentieth of the stick's radius but at least 2 pixels: radius 80 gives 4,
      // radius 30 would give 1.5 and gets 2.
      const float rimWidth = std::max(2.f, t.stickRadius * 0.05f);
      overlay.Circle(t.stickBase, t.stickRadius, t.stickHeld ? pressed : glass);
      overlay.Ring(t.stickBase, t.stickRadius, rimWidth, rim);
      overlay.Circle(t.stickKnob, t.stickRadius * 0.42f, knob);
      overlay.Circle(t.jumpCentre, t.jumpRadius, t.jumpHeld ? pressed : glass);
      overlay.Ring(t.jumpCentre, t.jumpRadius, rimWidth, rim);
      const float h = t.jumpRadius * 0.3f;
      // Text starts at its bottom-left corner, so half the measured width and half the capital
      // height are taken off the centre. A jump radius of 50 gives letters 15 high, starting 7.5
      // below it.
      overlay.Text(t.jumpCentre - Vec2(Overlay::TextWidth("JUMP", h) * 0.5f, h * 0.5f), "JUMP", h, knob);
    }
  }
  const auto& v = overlay.Triangles();
  // The controls may already have been appended here, so this exit has to drop them too, or each
  // redraw would stack another copy.
  if (v.empty() || !programs.flat2d.id) {
    overlay.Truncate(framesOwn);
    return;
  }
  // Shapes cover each other in the order they were added. Depth testing is switched back on below,
  // so a return added in between would leave it off for later drawing.
  glDisable(GL_DEPTH_TEST);
  gl.SetCull(false);
  gl.SetBlend(true);
  gl.SetColorWrite(true);
  gl.SetStencil(GlState::Stencil::Off);
  glUseProgram(programs.flat2d.id);
  glUniform2f(programs.flat2d.screen, float(Screen::width), float(Screen::height));
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Overlay::Vertex)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
  ++stats.drawCalls;
  glEnable(GL_DEPTH_TEST);
  // The upload has copied the vertices, so the controls' share can go now.
  overlay.Truncate(framesOwn);
}

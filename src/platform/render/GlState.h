#pragma once
#include <epoxy/gl.h>

// The GL state the renderer's passes switch between batches, remembered so a switch reaches
// the driver only when it changes something. Forget() after someone else set state behind it.
class GlState {
 public:
  void SetDepthFunc(GLenum f) {
    if (f != m_depthFunc) glDepthFunc(m_depthFunc = f);
  }
  void SetCull(bool on) {
    if (int(on) == m_cull) return;
    m_cull = on;
    on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  }
  void SetBlend(bool on) {  // alpha blending over what is drawn
    if (int(on) == m_blend) return;
    m_blend = on;
    if (on) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
  }
  void SetDepthWrite(bool on) {
    if (int(on) == m_depthWrite) return;
    m_depthWrite = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
  }
  void SetColorWrite(bool on) {
    if (int(on) == m_colorWrite) return;
    m_colorWrite = on;
    glColorMask(on, on, on, on);
  }
  enum class Stencil { Off, WriteMask, OutsideMask };  // the outline's mask, then its fill around it
  void SetStencil(Stencil mode) {
    if (int(mode) == m_stencil) return;
    m_stencil = int(mode);
    if (mode == Stencil::Off) {
      glDisable(GL_STENCIL_TEST);
      glStencilMask(0xFF);
      return;
    }
    const bool write = mode == Stencil::WriteMask;
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(write ? GL_ALWAYS : GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, write ? GL_REPLACE : GL_KEEP);
    glStencilMask(write ? 0xFF : 0x00);
  }
  void Forget() {
    m_depthFunc = 0;
    m_cull = m_blend = m_depthWrite = m_colorWrite = m_stencil = -1;
  }

 private:
  GLenum m_depthFunc = 0;
  int m_cull = -1, m_blend = -1, m_depthWrite = -1, m_colorWrite = -1, m_stencil = -1;
};

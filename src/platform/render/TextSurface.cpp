/*
 * Links a text label to a material's picture: the start step finds both components, then gives the
 * surface a cloned material showing a new texture. After that, each late frame compares the
 * label's text with the last painted copy and repaints only on a difference.
 */
#include "platform/render/TextSurface.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter.h"
#include "platform/ui/Widgets.h"

void TextSurface::OnStart() {
  if (!label) label = Object().Get<TextLabel>();
  if (!surface) surface = Object().Get<MeshRenderer>();
  if (!label || !surface || surface->materials.empty() || !surface->materials.front()) return;
  m_picture = std::make_shared<Texture>(std::clamp(width, 8, 1024), std::clamp(height, 8, 1024), Object().Name() + " text");
  m_picture->wrap = Texture::Wrap::Clamp;
  // a material of its own: the same tag template's other clones show other texts
  m_material = surface->materials.front()->Clone(Object().Name() + " text");
  m_material->SetMainTexture(m_picture);
  surface->materials.front() = m_material;
  m_ready = true;
  repaint(label->text);
}

void TextSurface::OnLateFrame() {
  // m_ready is tested first because label may still be null when the start step gave up early.
  if (m_ready && label->text != m_painted) repaint(label->text);
}

void TextSurface::repaint(const std::string& text) {
  m_painted = text;
  Painter p(*m_picture);
  p.Fill(background);
  const float w = float(m_picture->Width()), h = float(m_picture->Height());
  // With height 64 and margin 4, a font size of 80 comes down to 56.
  const float size = std::max(6.f, std::min(label->fontSize, h - 2.f * margin));
  p.Text(text, margin, margin, w - 2.f * margin, h - 2.f * margin, size, label->color == Color::White() ? ink : label->color,
         label->align, label->bold);
  p.Done();
}

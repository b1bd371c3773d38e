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
  // the picture's painting outlives the surface on any material still showing it: it keeps
  // the last text painted once the surface is gone
  m_painting = true;
  m_picture->PaintOnDemand([self = Ref<TextSurface>(this)](Texture& picture) {
    if (TextSurface* s = self.get()) s->repaint(picture);
  });
}

// A hidden surface keeps its picture until it is shown again (the first painting aside), as one
// painted each frame it is on would.
void TextSurface::repaint(Texture& picture) {
  if (!IsActiveAndEnabled() && !m_painting) return;
  if (!m_painting && label->text == m_painted) return;
  m_painting = false;
  m_painted = label->text;
  Painter p(picture);
  p.Fill(background);
  const float w = float(picture.Width()), h = float(picture.Height());
  const float size = std::max(6.f, std::min(label->fontSize, h - 2.f * margin));
  p.Text(m_painted, margin, margin, w - 2.f * margin, h - 2.f * margin, size, label->color == Color::White() ? ink : label->color,
         label->align, label->bold);
  p.Done();
}

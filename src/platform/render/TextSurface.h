#pragma once
#include <string>

#include "platform/core/Ref.h"

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

class MeshRenderer;
class TextLabel;

// Shows a text label on a surface in the world (a price tag, a row of the bill display): the
// label's text is painted into a picture of its own, which the object's renderer shows as its
// first material's main texture. The picture is painted when it is looked at (drawn, or its
// pixels read) if the text changed since it was last painted: a text that changes several times
// between two drawings is painted once, one never drawn (headless) never.
class TextSurface : public Component {
 public:
  // scene data
  int width = 128, height = 64;            ///< pixels of the picture. [Limit: 8..1024]
  Color background = Color::White();
  Color ink = Color::Hex(0x1a1a1a);
  float margin = 4.f;                      ///< pixels kept clear round the text
  TextLabel* label = nullptr;              ///< none: the object's own TextLabel
  MeshRenderer* surface = nullptr;         ///< none: the object's own MeshRenderer

  // the text the picture shows (brought up to date first)
  const std::string& Painted() const {
    if (m_picture) m_picture->Update();
    return m_painted;
  }

 protected:
  void OnStart() override;

 private:
  void repaint(Texture& picture);

  TexturePtr m_picture;
  MaterialPtr m_material;
  std::string m_painted;
  bool m_painting = false;  // the first painting is still to come
};

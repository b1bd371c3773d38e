#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

class MeshRenderer;
class TextLabel;

// Shows a text label on a surface in the world (a price tag, a row of the bill display): the
// label's text is painted into a picture of its own, which the object's renderer shows as its
// first material's main texture. The picture is painted again whenever the text changes.
class TextSurface : public Component {
 public:
  // scene data
  int width = 128, height = 64;            ///< pixels of the picture. [Limit: 8..1024]
  Color background = Color::White();
  Color ink = Color::Hex(0x1a1a1a);
  float margin = 4.f;                      ///< pixels kept clear round the text
  TextLabel* label = nullptr;              ///< none: the object's own TextLabel
  MeshRenderer* surface = nullptr;         ///< none: the object's own MeshRenderer

  const std::string& Painted() const { return m_painted; }  // the text now in the picture

 protected:
  void OnStart() override;
  void OnLateFrame() override;

 private:
  void repaint(const std::string& text);

  TexturePtr m_picture;
  MaterialPtr m_material;
  std::string m_painted;
  bool m_ready = false;
};

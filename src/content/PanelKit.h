#pragma once
// Builders for the ordering screens (the laptop, the delivery panel): a widget is an object
// with a UiRect placed by anchor, offset and size, dressed as a rounded panel, a text or a
// button. Canvas units of the 1920 x 1080 reference canvas.
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/ui/Widgets.h"

class Scene;
class SceneObject;

namespace PanelKit {

// looks
namespace Ink {
inline const Color Screen = Color::Hex(0x0e1620, 0.98f);
inline const Color Bar = Color::Hex(0x16212e);
inline const Color Card = Color::Hex(0x1f2c3c);
inline const Color CardEdge = Color::Hex(0x2c3d52);
inline const Color Well = Color::Hex(0x0b121b, 0.85f);
inline const Color Blue = Color::Hex(0x2d7ff9);
inline const Color Green = Color::Hex(0x22a45d);
inline const Color Red = Color::Hex(0xe0483e);
inline const Color Gold = Color::Hex(0xffc83d);
inline const Color Soft = Color::Hex(0xb8c6d8);
inline const Color Dim = Color::Hex(0x6f8096);
inline const Color Money = Color::Hex(0x59e08a);
inline const Color Loss = Color::Hex(0xff7a6e);
inline const Color Light = Color::Hex(0xf4f7fb);
inline const Color Dark = Color::Hex(0x1b2635);
}  // namespace Ink

// Where a widget sits: its anchor in the parent (0..1 each way), its centre's offset from
// there, its size. A negative anchor stretches it over the whole parent.
struct Spot {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 at{0.f, 0.f};
  Vec2 size{100.f, 100.f};
};
inline constexpr Spot kFill{{-1.f, -1.f}};

struct TextLook {
  float size = 30.f;
  Color color = Color::White();
  bool bold = false;
  TextAlign align = TextAlign::Center;
};

SceneObject& Widget(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, bool shown = true);
Image& Rounded(SceneObject& o, const Color& color, float corner = 18.f);  // the nine-sliced round picture
SceneObject& Panel(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const Color& color);
Image& Picture(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const std::string& picture);
TextLabel& Label(Scene& s, SceneObject* parent, const std::string& name, const std::string& text, const Spot& spot,
                 const TextLook& look = {});
// A rounded button with a centred caption (the label is the button object's child "Caption").
Button& MakeButton(Scene& s, SceneObject* parent, const std::string& name, const std::string& caption, const Spot& spot,
                   const Color& color, std::function<void()> onClick, float captionSize = 30.f);

}  // namespace PanelKit

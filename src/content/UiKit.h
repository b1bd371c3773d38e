#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/ui/Widgets.h"

class Scene;
class SceneObject;

// The UI kit: the widgets every screen of the game is built from (HUD, laptop, counter display,
// menus), on a canvas of 1920 x 1080 reference units. Each builder creates one named object
// under `parent` and returns it (or its main widget) for more to be added.
namespace UiKit {

// The game's screen colours.
namespace Ink {
inline constexpr Color Panel = Color::Hex(0x16202c, 0.86f);   // HUD boxes over the world
inline constexpr Color Sheet = Color::Hex(0x1d2a3a, 0.97f);   // a modal card
inline constexpr Color Shade = Color::Hex(0x000000, 0.45f);   // the world dimmed behind a modal
inline constexpr Color Screen = Color::Hex(0x0e1620, 0.98f);  // a full screen (the laptop's)
inline constexpr Color Bar = Color::Hex(0x16212e);
inline constexpr Color Tile = Color::Hex(0x1f2c3c);           // a card on a screen
inline constexpr Color TileEdge = Color::Hex(0x2c3d52);
inline constexpr Color Well = Color::Hex(0x0b121b, 0.85f);
inline constexpr Color Blue = Color::Hex(0x2d7ff9);
inline constexpr Color Green = Color::Hex(0x22a45d);
inline constexpr Color Red = Color::Hex(0xe0483e);
inline constexpr Color Gold = Color::Hex(0xffc83d);
inline constexpr Color Soft = Color::Hex(0xb8c6d8);           // secondary text
inline constexpr Color Faint = Color::Hex(0x6f8096);          // text that matters least
inline constexpr Color Light = Color::Hex(0xf4f7fb);
inline constexpr Color Dark = Color::Hex(0x1b2635);
inline constexpr Color Money = Color::Hex(0x59e08a);
inline constexpr Color Loss = Color::Hex(0xff7a6e);
}  // namespace Ink

// Where a widget sits: an anchor in its parent (0..1 each way), the offset of its centre from
// there and its size, in canvas units.
struct Spot {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 at{0.f, 0.f};
  Vec2 size{100.f, 100.f};
};
inline constexpr Spot kFill{{-1.f, -1.f}};  // stretched over the whole parent

// An empty widget: a rect to lay out and hang others on.
SceneObject& Widget(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, bool shown = true);

// Gives the widget a picture (by its registered name) tinted `color`.
Image& Picture(SceneObject& widget, const std::string& picture, const Color& color);
// A widget showing a picture that lets taps through to what lies under it (an icon on a button).
Image& Icon(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const std::string& picture);
// Gives the widget a rounded panel: the round picture nine-sliced, corners `corner` units wide.
Image& Rounded(SceneObject& widget, const Color& color, float corner = 22.f);
// A widget with a rounded panel.
SceneObject& Panel(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const Color& color,
                   bool shown = true, float corner = 22.f);

// How a label's text looks.
struct Text {
  float size = 36.f;  // canvas units
  Color color = Color::White();
  bool bold = false;
  TextAlign align = TextAlign::Center;
};
TextLabel& Label(Scene& s, SceneObject* parent, const std::string& name, const std::string& text, const Spot& spot,
                 const Text& look = {});

// A rounded button with its caption. With a key, a light key cap at its left shows the key that
// also presses it ("E", "Enter": UiPointer's hints).
struct ButtonDef {
  std::string caption{};
  Color color = Ink::Blue;
  std::function<void()> onClick{};
  std::string key{};  // none: no key cap
  bool shown = true;
  float captionSize = 0.f;  // canvas units; 0: 34 alone, 32 beside a key cap
  float corner = 20.f;
};
Button& MakeButton(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const ButtonDef& def);

// A modal card on a dimmed screen, hidden at first: `whole` is shown and hidden as one (and
// frees the mouse while up), `card` holds the title and what is added to it.
struct ModalParts {
  SceneObject& whole;
  SceneObject& card;
};
ModalParts Modal(Scene& s, SceneObject& canvas, const std::string& name, Vec2 size, const std::string& title);
}  // namespace UiKit

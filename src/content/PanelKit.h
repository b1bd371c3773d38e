#pragma once
// The ordering screens' names for the UI kit (content/UiKit.h), with their own defaults (corners
// of 18 units, text of 30), kept while the laptop's screens move over to it. New screens use
// UiKit directly.
#include <functional>
#include <string>

#include "content/UiKit.h"

namespace PanelKit {
namespace Ink {
using UiKit::Ink::Screen, UiKit::Ink::Bar, UiKit::Ink::Well, UiKit::Ink::Blue, UiKit::Ink::Green, UiKit::Ink::Red,
    UiKit::Ink::Gold, UiKit::Ink::Soft, UiKit::Ink::Money, UiKit::Ink::Loss, UiKit::Ink::Light, UiKit::Ink::Dark;
inline constexpr Color Card = UiKit::Ink::Tile, CardEdge = UiKit::Ink::TileEdge, Dim = UiKit::Ink::Faint;
}  // namespace Ink

// UiKit's Spot under a type of its own, so that calls here never also find UiKit's builders
struct Spot {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 at{0.f, 0.f};
  Vec2 size{100.f, 100.f};
  operator UiKit::Spot() const { return {anchor, at, size}; }
};
inline constexpr Spot kFill{UiKit::kFill.anchor};

inline SceneObject& Widget(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, bool shown = true) {
  return UiKit::Widget(s, parent, name, spot, shown);
}

struct TextLook {
  float size = 30.f;
  Color color = Color::White();
  bool bold = false;
  TextAlign align = TextAlign::Center;
};

inline Image& Rounded(SceneObject& o, const Color& color, float corner = 18.f) { return UiKit::Rounded(o, color, corner); }
inline SceneObject& Panel(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const Color& color) {
  return UiKit::Panel(s, parent, name, spot, color, true, 18.f);
}
inline Image& Picture(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const std::string& picture) {
  return UiKit::Icon(s, parent, name, spot, picture);
}
inline TextLabel& Label(Scene& s, SceneObject* parent, const std::string& name, const std::string& text, const Spot& spot,
                        const TextLook& look = {}) {
  return UiKit::Label(s, parent, name, text, spot, {.size = look.size, .color = look.color, .bold = look.bold, .align = look.align});
}
// A rounded button with a centred caption (the label is the button object's child "Caption").
inline Button& MakeButton(Scene& s, SceneObject* parent, const std::string& name, const std::string& caption, const Spot& spot,
                          const Color& color, std::function<void()> onClick, float captionSize = 30.f) {
  return UiKit::MakeButton(s, parent, name, spot,
                           {.caption = caption, .color = color, .onClick = std::move(onClick), .captionSize = captionSize, .corner = 18.f});
}
}  // namespace PanelKit

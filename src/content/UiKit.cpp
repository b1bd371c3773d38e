/*
 * Builds UI widgets by layering small helpers: Widget makes the object and its rect, Picture and
 * Rounded put an image on it, and the larger builders combine these with labels. Positions are
 * relative to the parent widget, so a composite hides, shows and moves with its root. The sizes
 * inside a button or modal are worked out once, from the numbers passed in.
 */
#include "content/UiKit.h"

#include "content/GamePictures.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CursorRelease.h"
#include "platform/ui/UiRect.h"

namespace UiKit {
SceneObject& Widget(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, bool shown) {
  SceneObject& o = s.Create(name, parent);
  UiRect& rect = o.Add<UiRect>();
  // A negative anchor x is the mark for stretching, as in kFill; the spot's offset and size are
  // then ignored.
  if (spot.anchor.x < 0.f) rect.Stretch();
  else rect.Anchor(spot.anchor, spot.anchor).At(spot.at, spot.size);
  o.SetActive(shown);
  return o;
}

Image& Picture(SceneObject& widget, const std::string& picture, const Color& color) {
  Image& image = widget.Add<Image>();
  image.picture = picture;
  image.color = color;
  return image;
}

Image& Rounded(SceneObject& widget, const Color& color, float corner) {
  Image& image = Picture(widget, "ui/round", color);
  image.sliceBorder = corner;
  image.sliceInset = GamePictures::kRoundInset;
  return image;
}

Image& Icon(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const std::string& picture) {
  Image& image = Picture(Widget(s, parent, name, spot), picture, Color::White());
  image.raycastTarget = false;
  return image;
}

SceneObject& Panel(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const Color& color, bool shown,
                   float corner) {
  SceneObject& o = Widget(s, parent, name, spot, shown);
  Rounded(o, color, corner);
  return o;
}

TextLabel& Label(Scene& s, SceneObject* parent, const std::string& name, const std::string& text, const Spot& spot,
                 const Text& look) {
  TextLabel& label = Widget(s, parent, name, spot).Add<TextLabel>();
  label.text = text;
  label.fontSize = look.size;
  label.color = look.color;
  label.bold = look.bold;
  label.align = look.align;
  return label;
}

Button& MakeButton(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const ButtonDef& def) {
  SceneObject& o = Widget(s, parent, name, spot, def.shown);
  Rounded(o, def.color, def.corner);
  Button& button = o.Add<Button>();
  button.onClick.AddListener(def.onClick);
  button.keyHint = def.key;
  // Taken from the spot, not from the laid-out rect: a stretched spot would still report its
  // default 100 by 100, so a button with a key needs a real size.
  const float h = spot.size.y;
  if (def.key.empty()) {
    Label(s, &o, "Caption", def.caption, kFill, {.size = def.captionSize > 0.f ? def.captionSize : 34.f, .bold = true});
  } else {
    // The cap leaves 14 units above and below, so the height must exceed 28. At height 80 a single
    // letter gets a 52 unit square, while "Enter" gets 98.8 by 52.
    const float cap = h - 28.f, capWidth = def.key.size() > 1 ? cap * 1.9f : cap;
    SceneObject& keyCap =
        Panel(s, &o, "Key", {{0.f, 0.5f}, {14.f + capWidth * 0.5f, 0.f}, {capWidth, cap}}, Color::Hex(0xf4f7fb));
    Label(s, &keyCap, "Letter", def.key, kFill, {.size = def.key.size() > 1 ? 24.f : 30.f, .color = Ink::Dark, .bold = true});
    // The caption takes the room right of the cap, less a 12 unit margin. For a 300 by 80 button
    // with a one-letter key, left is 76, the width 212 and the centre 182.
    const float left = 14.f + capWidth + 10.f;
    Label(s, &o, "Caption", def.caption,
          {{0.f, 0.5f}, {left + (spot.size.x - left - 12.f) * 0.5f, 0.f}, {spot.size.x - left - 12.f, h}},
          {.size = def.captionSize > 0.f ? def.captionSize : 32.f, .bold = true});
  }
  return button;
}

ModalParts Modal(Scene& s, SceneObject& canvas, const std::string& name, Vec2 size, const std::string& title) {
  // Created hidden, with the card as its child, so activating this one object brings up the whole
  // modal.
  SceneObject& dim = Widget(s, &canvas, name, kFill, false);
  dim.Add<Image>().color = Ink::Shade;
  dim.Add<CursorRelease>();  // the mouse points at the card while it is up
  SceneObject& card = Panel(s, &dim, "Card", {{0.5f, 0.5f}, {0.f, 0.f}, size}, Ink::Sheet);
  // Hung from the card's top edge, the title covers 20 to 90 units below it, with 40 free at each
  // side; other content belongs below that band.
  Label(s, &card, "Title", title, {{0.5f, 1.f}, {0.f, -55.f}, {size.x - 80.f, 70.f}},
        {.size = 46.f, .color = Ink::Gold, .bold = true});
  return {dim, card};
}
}  // namespace UiKit

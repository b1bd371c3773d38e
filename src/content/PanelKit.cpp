/*
 * Builds plain UI pieces on top of one another: Widget makes the placed object, Panel adds a
 * rounded image to it, and MakeButton adds a click handler and a caption to a panel. Callers own
 * none of the returned references; the objects are created in the scene.
 */
#include "content/PanelKit.h"

#include "content/GamePictures.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace PanelKit {

SceneObject& Widget(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, bool shown) {
  SceneObject& o = s.Create(name, parent);
  UiRect& rect = o.Add<UiRect>();
  // A negative anchor x is the mark for filling the parent; the spot's offset and size are then
  // ignored.
  if (spot.anchor.x < 0.f) rect.Stretch();
  else rect.Anchor(spot.anchor, spot.anchor).At(spot.at, spot.size);
  o.SetActive(shown);
  return o;
}

Image& Rounded(SceneObject& o, const Color& color, float corner) {
  Image& image = o.Add<Image>();
  image.picture = "ui/round";
  image.color = color;
  image.sliceBorder = corner;
  // The inset is the corner's share of the picture, while sliceBorder is its size on screen, so
  // corners can change size without a new picture.
  image.sliceInset = GamePictures::kRoundInset;
  return image;
}

SceneObject& Panel(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const Color& color) {
  SceneObject& o = Widget(s, parent, name, spot);
  Rounded(o, color);
  return o;
}

Image& Picture(Scene& s, SceneObject* parent, const std::string& name, const Spot& spot, const std::string& picture) {
  Image& image = Widget(s, parent, name, spot).Add<Image>();
  image.picture = picture;
  // Lets presses through to whatever lies under the picture, such as a button it decorates.
  image.raycastTarget = false;
  return image;
}

TextLabel& Label(Scene& s, SceneObject* parent, const std::string& name, const std::string& text, const Spot& spot,
                 const TextLook& look) {
  TextLabel& label = Widget(s, parent, name, spot).Add<TextLabel>();
  label.text = text;
  label.fontSize = look.size;
  label.color = look.color;
  label.bold = look.bold;
  label.align = look.align;
  return label;
}

Button& MakeButton(Scene& s, SceneObject* parent, const std::string& name, const std::string& caption, const Spot& spot,
                   const Color& color, std::function<void()> onClick, float captionSize) {
  // The button shares its object with the panel's image, and the caption is a child filling it.
  SceneObject& o = Panel(s, parent, name, spot, color);
  Button& button = o.Add<Button>();
  button.onClick.AddListener(std::move(onClick));
  Label(s, &o, "Caption", caption, kFill, {.size = captionSize, .bold = true});
  return button;
}

}  // namespace PanelKit

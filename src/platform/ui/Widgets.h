#pragma once
// The widget model of the HUD and panels: plain components holding what is shown, so showing
// a panel is SetActive on its object. Drawing and hit-testing belong to the renderer.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/ui/UiRect.h"

// Ordered click/change handlers. Handlers run over a copy, so one may add or clear handlers.
template <class... Args>
class UiHandlers {
 public:
  void AddListener(std::function<void(Args...)> handler) { m_handlers.push_back(std::move(handler)); }
  void RemoveAllListeners() { m_handlers.clear(); }
  int Count() const { return int(m_handlers.size()); }
  void Invoke(Args... args) const {
    const auto copy = m_handlers;
    for (const auto& h : copy) h(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> m_handlers;
};

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 24.f;  // reference-resolution pixels
  TextAlign align = TextAlign::Center;
  bool bold = false;
  // One line that never leaves its rect: the size shrinks (never grows) until the text fits
  // the width and height. For short texts in small frames (a badge's number).
  bool shrinkToFit = false;
};

class Image : public Component {
 public:
  std::string picture;  // name of a picture; empty draws a plain rectangle of the colour
  Color color = Color::White();
  float fillAmount = 1.f;  // 0..1 of the picture shown, filled left to right
  bool raycastTarget = true;
  // Nine-slice drawing: the outer `sliceInset` of the picture (a fraction of its size, each
  // edge) keeps its shape as corners `sliceBorder` canvas units wide while the middle
  // stretches. 0 stretches the whole picture.
  float sliceBorder = 0.f;
  float sliceInset = 0.f;
  void SetFill(float amount) { fillAmount = Math::Clamp01(amount); }
};

class Button : public Component {
 public:
  bool interactable = true;
  UiHandlers<> onClick;
  // looks: tints of the button's image by state
  Color normalColor = Color::White();
  Color highlightedColor = Color::Hex(0xF2F2F2);
  Color pressedColor = Color::Hex(0xC8C8C8);
  Color disabledColor = Color::Hex(0xC8C8C8, 0.5f);
  std::string keyHint;  // keyboard key shown on the button ("E"), empty for none
  bool cancel = false;  // the way back of its panel: also pressed by Esc and the gamepad's East (B)
  // pointer and gamepad state, kept by the input system
  bool hovered = false;
  bool pressed = false;
  bool focused = false;  // the gamepad's focus is on it; drawn highlighted like hovered
  Color focusRingColor = Color::Hex(0xffd23f);  // drawn round the button while it has the focus
  Color CurrentTint() const;
  // A press from mouse, touch, gamepad or a test: runs the handlers when the button is
  // interactable, enabled and shown; returns whether it did.
  bool Click();
  // the buttons enabled on active objects, in the order they were enabled
  static const std::vector<Button*>& Live() { return s_live; }

 protected:
  void OnEnabled() override { UiListShown(s_live, this, true); }
  void OnDisabled() override { UiListShown(s_live, this, false); }

 private:
  static inline std::vector<Button*> s_live;
};

class Slider : public Component {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;
  UiHandlers<float> onValueChanged;
  // looks: the fill stretches from the slider's left edge to the value, the handle sits at
  // it (both optional child rects; placed each late frame)
  UiRect* fillRect = nullptr;
  UiRect* handleRect = nullptr;

  float value() const { return m_value; }
  void SetValue(float v);               // clamps (and rounds for whole numbers); notifies on change
  void SetValueWithoutNotify(float v);  // same without the handlers
  float NormalizedValue() const;
  // The value at a point along the slider, 0 at its left edge and 1 at its right.
  void SetNormalizedValue(float t);

 protected:
  void OnLateFrame() override;

 private:
  float clamp(float v) const;
  float m_value = 0.f;
};

// Its object's rect clips what its children draw and where they can be pressed: a button
// outside it is not drawn there and takes no pointer press (the gamepad may still focus it,
// and a ScrollArea then brings it into view).
class UiMask : public Component {
 protected:
  void OnEnabled() override { UiShapeChanged(); }
  void OnDisabled() override { UiShapeChanged(); }
};

// A scrolling view: `content` (a child rect anchored at the top of this one) moves up and down
// inside this rect, which should carry a UiMask. The mouse wheel over it, a finger dragged on
// it and the gamepad's focus moving onto a button inside it scroll it (UiPointer drives it).
class ScrollArea : public Component {
 public:
  UiRect* content = nullptr;
  float wheelStep = 120.f;  ///< canvas units a notch of the wheel scrolls

  float Offset() const { return m_offset; }  // canvas units scrolled down from the top, >= 0
  float MaxOffset() const;                   // how far the shown content reaches below the view
  void ScrollTo(float offset);               // clamped to 0..MaxOffset
  void ScrollBy(float delta) { ScrollTo(m_offset + delta); }
  void Reveal(const UiRect& inside);         // scrolls the least that shows the rect whole
  // The nearest scroll area among an object's parents (the object itself included); nullptr when none.
  static ScrollArea* Around(SceneObject& object);
  // the scroll areas enabled on active objects, in the order they were enabled
  static const std::vector<ScrollArea*>& Live() { return s_live; }

 protected:
  void OnEnabled() override { s_live.push_back(this); }
  void OnDisabled() override { std::erase(s_live, this); }
  void OnLateFrame() override;

 private:
  float m_offset = 0.f;
  static inline std::vector<ScrollArea*> s_live;
};

class Outline : public Component {
 public:
  Color effectColor = Color::Black();
  Vec2 effectDistance{1.f, -1.f};
};

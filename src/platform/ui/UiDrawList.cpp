/*
 * Walks each enabled canvas's object tree and flattens it into one list of quads, where a later
 * quad covers an earlier one. BuildUiDrawList sorts the canvases and starts a Builder on each; its
 * walk turns an object's image and label into quads before descending to the children. Every quad
 * leaves through emit, which applies the mask in force at that point of the walk. Rects are
 * already in screen pixels by then, so borders, offsets and font sizes must be multiplied by the
 * canvas scale too.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/text/Font.h"
#include "platform/ui/Widgets.h"

namespace {
constexpr float kFocusRing = 7.f;  // canvas units round a focused button

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Multiplies the local scales from the object upwards and stops at the first ancestor without a
// UiRect. A widget at 0.5 under a parent at 1.5 gives 0.75.
Vec2 AccumulatedScale(const SceneObject& o) {
  Vec2 s{1.f, 1.f};
  for (const SceneObject* p = &o; p && p->Get<UiRect>(); p = p->Parent())
    s *= Vec2(p->Place().localScale.x, p->Place().localScale.y);
  return s;
}

// The largest size up to size at which text fits r on one line.
float FittingSize(const Font& font, std::string_view text, const Rect& r, float size) {
  // width and line height both grow in proportion to the size
  const float width = font.Measure(text, size);
  if (width > r.width && width > 0.f) size *= r.width / width;
  // Measured again at the size the width allowed, so the height can only shrink it further: size
  // 40 with text 200 wide in a 100 wide rect is already 20 here.
  if (font.LineHeight(size) > r.height && font.LineHeight(size) > 0.f) size *= r.height / font.LineHeight(size);
  return size;
}

// One Builder serves one canvas; out is the list shared by all canvases, while the clip state
// starts unset for each.
struct Builder {
  float scale;
  std::vector<UiQuad>& out;
  bool clipped = false;  // inside a UiMask: quads are cut to `clip` (screen pixels)
  Rect clip{};

  // Adds the quad, cut to the mask's rect; its picture coordinates are cut in proportion.
  void emit(UiQuad q) {
    if (clipped) {
      const Rect r = q.rect, c = Intersect(r, clip);
      if (c.width <= 0.f || c.height <= 0.f) return;
      if (c.x != r.x || c.y != r.y || c.width != r.width || c.height != r.height) {
        // Texture units per pixel. A quad 100 wide with u from 0 to 1, cut 25 pixels in from the
        // left, starts at u 0.25, so the picture is cropped and not squeezed.
        const Vec2 du = (q.uvMax - q.uvMin) / Vec2(r.width, r.height);
        // Kept aside because both new corners are measured from the old uvMin, which the next line
        // overwrites.
        const Vec2 uvMin = q.uvMin;
        q.uvMin = uvMin + Vec2(c.x - r.x, c.y - r.y) * du;
        q.uvMax = uvMin + Vec2(c.x + c.width - r.x, c.y + c.height - r.y) * du;
        q.rect = c;
      }
    }
    out.push_back(std::move(q));
  }

  void text(const SceneObject& o, const TextLabel& label, const Rect& r, const Color& color, Vec2 offset) {
    Font* font = Font::Default(label.bold);
    if (!font || label.text.empty()) return;
    const Vec2 s = AccumulatedScale(o);
    // Glyphs keep their proportions, so an uneven scale such as 1.5 by 1 enlarges the text by the
    // smaller factor, 1.
    float size = label.fontSize * scale * std::min(s.x, s.y);
    if (label.shrinkToFit) size = FittingSize(*font, label.text, r, size);
    // Shrunk text is laid out without wrapping because its size was chosen for one line. The
    // offset is added after layout, so a shadow breaks its lines exactly where the label does.
    for (const GlyphQuad& g : font->Layout(label.text, r, size, label.align, !label.shrinkToFit)) {
      UiQuad q;
      q.kind = UiQuad::Kind::Text;
      q.rect = {g.box.x + offset.x, g.box.y + offset.y, g.box.width, g.box.height};
      q.uvMin = g.uvMin;
      q.uvMax = g.uvMax;
      q.color = color;
      q.font = font;
      q.owner = &o;
      emit(std::move(q));
    }
  }

  // The picture in nine parts: corners kept at `sliceBorder`, edges stretched one way, the
  // middle both ways.
  void sliced(const SceneObject& o, const Image& img, const Rect& r, const Color& color, Vec2 offset) {
    // Capped at half of each side so that opposite corners never overlap: a border of 30 on a rect
    // 40 wide becomes 20, and the empty middle column is skipped below.
    const float b = std::min({img.sliceBorder * scale, r.width * 0.5f, r.height * 0.5f});
    const float t = Math::Clamp01(img.sliceInset);
    const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
    const float us[4] = {0.f, t, 1.f - t, 1.f};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        UiQuad q;
        q.kind = UiQuad::Kind::Picture;
        q.picture = img.picture;
        q.rect = {xs[i] + offset.x, ys[j] + offset.y, xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        q.uvMin = {us[i], us[j]};
        q.uvMax = {us[i + 1], us[j + 1]};
        q.color = color;
        q.owner = &o;
        emit(std::move(q));
      }
  }

  void image(const SceneObject& o, const Image& img, Rect r, Color color, Vec2 offset) {
    // Only a full image is sliced; a partly filled one is drawn as a single plain quad that can be
    // cut at the fill edge.
    if (img.sliceBorder > 0.f && !img.picture.empty() && img.fillAmount >= 1.f) return sliced(o, img, r, color, offset);
    UiQuad q;
    q.kind = img.picture.empty() ? UiQuad::Kind::Solid : UiQuad::Kind::Picture;
    q.picture = img.picture;
    const float fill = Math::Clamp01(img.fillAmount);
    if (fill <= 0.f) return;
    r.width *= fill;  // filled from the left
    // The picture is cut along with the rect: a fill of 0.25 on 200 pixels shows the left quarter
    // of the picture across 50 pixels.
    q.uvMax.x = fill;
    q.rect = {r.x + offset.x, r.y + offset.y, r.width, r.height};
    q.color = color;
    q.owner = &o;
    emit(std::move(q));
  }

  void walk(const SceneObject& o) {
    // An inactive object hides its whole subtree, whereas one without an enabled UiRect merely
    // draws nothing itself and still has its children visited.
    if (!o.IsActive()) return;
    if (const UiRect* rect = o.Get<UiRect>(); rect && rect->IsActiveAndEnabled()) {
      const Rect r = ScreenRect(*rect, scale);
      const Button* button = o.Get<Button>();
      const Color tint = button && button->IsActiveAndEnabled() ? button->CurrentTint() : Color::White();
      const Outline* outline = o.Get<Outline>();
      const bool outlined = outline && outline->IsActiveAndEnabled();
      const Vec2 shadow = outlined ? outline->effectDistance * scale : Vec2(0.f);
      if (const Image* img = o.Get<Image>(); img && img->IsActiveAndEnabled()) {
        if (button && button->focused && button->IsActiveAndEnabled()) {  // a ring: the same shape, a little larger, behind
          const float grow = kFocusRing * scale;
          image(o, *img, {r.x - grow, r.y - grow, r.width + 2.f * grow, r.height + 2.f * grow}, button->focusRingColor, {0.f, 0.f});
        }
        if (outlined) image(o, *img, r, outline->effectColor, shadow);
        image(o, *img, r, Multiply(img->color, tint), {0.f, 0.f});
      }
      if (const TextLabel* label = o.Get<TextLabel>(); label && label->IsActiveAndEnabled()) {
        if (outlined) text(o, *label, r, outline->effectColor, shadow);
        text(o, *label, r, label->color, {0.f, 0.f});
      }
    }
    // The mask is set after the object's own quads, so it cuts only the descendants. The previous
    // state is put back afterwards, or the siblings that follow would be cut as well.
    const bool wasClipped = clipped;
    const Rect wasClip = clip;
    if (const UiMask* mask = o.Get<UiMask>(); mask && mask->IsActiveAndEnabled())
      if (const UiRect* rect = o.Get<UiRect>()) {
        const Rect r = ScreenRect(*rect, scale);
        // Nested masks narrow each other, so a child shows only where all the enabled masks above
        // it overlap.
        clip = clipped ? Intersect(clip, r) : r;
        clipped = true;
      }
    for (const Placement* c : o.Place().Children()) walk(c->Object());
    clipped = wasClipped;
    clip = wasClip;
  }
};
}  // namespace

Rect ScreenRect(const UiRect& rect, float canvasScale) {
  Rect r = rect.CanvasRect();
  r = {r.x * canvasScale, r.y * canvasScale, r.width * canvasScale, r.height * canvasScale};
  const Vec2 s = AccumulatedScale(rect.Object());
  if (s != Vec2(1.f)) {  // scale about the pivot, as a punch animation expects
    // With x 100, width 200, pivot 0.5 and scale 2, px is 200 and the rect becomes x 0, width 400:
    // the pivot point stays put.
    const float px = r.x + r.width * rect.pivot.x, py = r.y + r.height * rect.pivot.y;
    r = {px - (px - r.x) * s.x, py - (py - r.y) * s.y, r.width * s.x, r.height * s.y};
  }
  return r;
}

std::vector<UiQuad> BuildUiDrawList(Engine& engine, Vec2 screen) {
  std::vector<Canvas*> canvases = Canvas::Live(engine);
  // The sort is stable, so canvases with equal sortOrder keep their order from Live.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<UiQuad> quads;
  for (Canvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled()) continue;
    canvas->SetScreen(screen);
    Builder{canvas->ScaleFactor(screen), quads}.walk(canvas->Object());
  }
  return quads;
}

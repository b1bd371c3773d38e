/*
 * Paints small label pictures, assembles products from simple solids and bakes each into a
 * detailed and a simplified model. A shape function such as Carton or Jar fills an AtlasModel with
 * parts; Build then packs their pictures and colours into one sheet and points the parts' texture
 * coordinates at it. MakeAll runs the shape functions in barcode order, and LooksOf keeps the
 * result, so the first request pays for the whole catalogue. Parts are written with the front
 * towards -z and turned by Build, so code that works on a finished mesh, as IconPortrait does, has
 * to apply kFrontYaw too.
 */
#include "content/ProductModels.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "content/Looks.h"
#include "platform/render/Painter.h"

namespace {
using Looks::Card;
using Looks::Lit;
using Looks::Paint;
using Looks::Textured;

// the printed front of an unturned model faces -z; a unit on a shelf is turned (0, 90, 0), so
// the mesh is turned a further quarter to show its front to the aisle
constexpr float kFrontYaw = 90.f;

// ---- marks printed on the labels ---------------------------------------------------------------
using Mark = std::function<void(Painter&, Vec2 centre, float size)>;

// Offsets and radii are fractions of s, so the drawing scales with the label. Painter's y grows
// downwards, hence the negative offsets for the highlight, stem and leaf above the centre.
void Fruit(Painter& p, Vec2 c, float s, Color body, Color leaf) {
  p.Circle(c, s * 0.42f, body);
  p.Circle(c + Vec2(-s * 0.14f, -s * 0.14f), s * 0.12f, Color::Lerp(body, Color::White(), 0.45f));
  p.Line(c + Vec2(0, -s * 0.36f), c + Vec2(s * 0.05f, -s * 0.55f), s * 0.06f, Color::Hex(0x6b4423));
  p.Ellipse(c + Vec2(s * 0.17f, -s * 0.5f), {s * 0.14f, s * 0.07f}, leaf);
}

const Mark kApple = [](Painter& p, Vec2 c, float s) { Fruit(p, c, s, Color::Hex(0xd9302c), Color::Hex(0x4caf3a)); };
const Mark kOrange = [](Painter& p, Vec2 c, float s) { Fruit(p, c, s, Color::Hex(0xf28a1a), Color::Hex(0x3f9b35)); };
const Mark kLemon = [](Painter& p, Vec2 c, float s) {
  p.Ellipse(c, {s * 0.46f, s * 0.32f}, Color::Hex(0xf5d31f));
  p.Circle(c + Vec2(s * 0.45f, 0), s * 0.07f, Color::Hex(0xf5d31f));
  p.Circle(c + Vec2(-s * 0.45f, 0), s * 0.07f, Color::Hex(0xf5d31f));
  p.Ellipse(c + Vec2(-s * 0.12f, -s * 0.1f), {s * 0.14f, s * 0.07f}, Color::Hex(0xfff3a0));
};
const Mark kCherry = [](Painter& p, Vec2 c, float s) {
  const Color stem = Color::Hex(0x3d7a2a);
  p.Line(c + Vec2(-s * 0.2f, s * 0.15f), c + Vec2(s * 0.05f, -s * 0.45f), s * 0.05f, stem);
  p.Line(c + Vec2(s * 0.22f, s * 0.2f), c + Vec2(s * 0.05f, -s * 0.45f), s * 0.05f, stem);
  p.Circle(c + Vec2(-s * 0.2f, s * 0.22f), s * 0.22f, Color::Hex(0xb0122b));
  p.Circle(c + Vec2(s * 0.22f, s * 0.27f), s * 0.22f, Color::Hex(0xc8183a));
  p.Circle(c + Vec2(-s * 0.27f, s * 0.15f), s * 0.06f, Color::Hex(0xf4a0a8));
};
const Mark kGrape = [](Painter& p, Vec2 c, float s) {
  const Color g = Color::Hex(0x7b3fa0), hi = Color::Hex(0x9b62c0);
  const Vec2 at[] = {{-0.24f, -0.2f}, {0.f, -0.2f}, {0.24f, -0.2f}, {-0.12f, 0.02f}, {0.12f, 0.02f}, {0.f, 0.24f}};
  for (const Vec2& a : at) {
    p.Circle(c + a * s, s * 0.15f, g);
    p.Circle(c + a * s + Vec2(-s * 0.04f, -s * 0.04f), s * 0.04f, hi);
  }
  p.Ellipse(c + Vec2(s * 0.15f, -s * 0.42f), {s * 0.15f, s * 0.07f}, Color::Hex(0x4caf3a));
};
const Mark kBean = [](Painter& p, Vec2 c, float s) {
  p.Ellipse(c, {s * 0.3f, s * 0.42f}, Color::Hex(0x5a3520));
  p.Line(c + Vec2(0, -s * 0.34f), c + Vec2(s * 0.05f, s * 0.34f), s * 0.06f, Color::Hex(0x2b170c));
  p.Circle(c + Vec2(s * 0.3f, -s * 0.38f), s * 0.08f, Color::Hex(0xeee0c8, 0.8f));
};
const Mark kLeaf = [](Painter& p, Vec2 c, float s) {
  p.Polygon({c + Vec2(-s * 0.45f, s * 0.35f), c + Vec2(-s * 0.1f, -s * 0.4f), c + Vec2(s * 0.45f, -s * 0.45f),
             c + Vec2(s * 0.2f, s * 0.15f)},
            Color::Hex(0x3c9a3f));
  p.Line(c + Vec2(-s * 0.42f, s * 0.33f), c + Vec2(s * 0.4f, -s * 0.4f), s * 0.04f, Color::Hex(0xd6f0c0));
};
const Mark kDrop = [](Painter& p, Vec2 c, float s) {
  // The triangle's base lies 0.07 s above the circle's centre, where a circle of radius 0.29 s
  // reaches about 0.281 s to each side. The base corners at 0.28 s therefore meet its edge without
  // a step; change one shape and the other has to follow.
  p.Polygon({c + Vec2(0, -s * 0.48f), c + Vec2(s * 0.28f, s * 0.05f), c + Vec2(-s * 0.28f, s * 0.05f)}, Color::Hex(0x2e7bd6));
  p.Circle(c + Vec2(0, s * 0.12f), s * 0.29f, Color::Hex(0x2e7bd6));
  p.Circle(c + Vec2(-s * 0.1f, s * 0.08f), s * 0.07f, Color::Hex(0xbfe0ff));
};
const Mark kGoldDrop = [](Painter& p, Vec2 c, float s) {
  p.Polygon({c + Vec2(0, -s * 0.48f), c + Vec2(s * 0.28f, s * 0.05f), c + Vec2(-s * 0.28f, s * 0.05f)}, Color::Hex(0xe3a617));
  p.Circle(c + Vec2(0, s * 0.12f), s * 0.29f, Color::Hex(0xe3a617));
  p.Circle(c + Vec2(-s * 0.1f, s * 0.08f), s * 0.07f, Color::Hex(0xfff0b0));
};
const Mark kCorn = [](Painter& p, Vec2 c, float s) {
  p.Polygon({c + Vec2(-s * 0.05f, s * 0.45f), c + Vec2(-s * 0.4f, -s * 0.1f), c + Vec2(-s * 0.2f, s * 0.1f)}, Color::Hex(0x4caf3a));
  p.Polygon({c + Vec2(s * 0.05f, s * 0.45f), c + Vec2(s * 0.4f, -s * 0.1f), c + Vec2(s * 0.2f, s * 0.1f)}, Color::Hex(0x3d8f30));
  p.Ellipse(c + Vec2(0, -s * 0.05f), {s * 0.17f, s * 0.42f}, Color::Hex(0xf6c623));
  for (int r = -3; r <= 3; ++r) p.Line(c + Vec2(-s * 0.15f, r * s * 0.1f), c + Vec2(s * 0.15f, r * s * 0.1f), 1.2f, Color::Hex(0xd49a10));
};
const Mark kButter = [](Painter& p, Vec2 c, float s) {
  p.RoundRect(c.x - s * 0.42f, c.y - s * 0.15f, s * 0.84f, s * 0.4f, s * 0.06f, Color::Hex(0xfbe37a));
  p.Polygon({c + Vec2(-s * 0.42f, -s * 0.15f), c + Vec2(-s * 0.25f, -s * 0.32f), c + Vec2(s * 0.55f, -s * 0.32f),
             c + Vec2(s * 0.42f, -s * 0.15f)},
            Color::Hex(0xfff2b8));
};
const Mark kCookie = [](Painter& p, Vec2 c, float s) {
  p.Circle(c, s * 0.44f, Color::Hex(0xc98a45));
  p.Circle(c, s * 0.36f, Color::Hex(0xdda262));
  const Vec2 chips[] = {{-0.15f, -0.12f}, {0.18f, -0.05f}, {-0.02f, 0.18f}, {0.12f, 0.2f}, {-0.2f, 0.12f}};
  for (const Vec2& k : chips) p.Circle(c + k * s, s * 0.06f, Color::Hex(0x4a2a14));
};
const Mark kFlower = [](Painter& p, Vec2 c, float s) {
  for (int i = 0; i < 6; ++i) {
    const float a = float(i) * Math::Pi / 3.f;
    p.Circle(c + Vec2(std::cos(a), std::sin(a)) * (s * 0.25f), s * 0.17f, Color::Hex(0xf7f7f7));
  }
  p.Circle(c, s * 0.15f, Color::Hex(0xf6c623));
};
const Mark kSlice = [](Painter& p, Vec2 c, float s) {
  p.Circle(c, s * 0.46f, Color::Hex(0xd08a3a));
  p.Circle(c, s * 0.39f, Color::Hex(0xf4cf52));
  const Vec2 dots[] = {{-0.18f, -0.15f}, {0.16f, -0.18f}, {0.f, 0.05f}, {-0.2f, 0.2f}, {0.2f, 0.16f}};
  for (const Vec2& k : dots) p.Circle(c + k * s, s * 0.08f, Color::Hex(0xc23b22));
  p.Circle(c + Vec2(0.08f, -0.3f) * s, s * 0.04f, Color::Hex(0x3f8f35));
  p.Circle(c + Vec2(-0.3f, 0.02f) * s, s * 0.04f, Color::Hex(0x3f8f35));
};
const Mark kFish = [](Painter& p, Vec2 c, float s) {
  p.Polygon({c + Vec2(s * 0.25f, 0), c + Vec2(s * 0.5f, -s * 0.22f), c + Vec2(s * 0.5f, s * 0.22f)}, Color::Hex(0x2f6f9f));
  p.Ellipse(c + Vec2(-s * 0.08f, 0), {s * 0.36f, s * 0.2f}, Color::Hex(0x4b8fc4));
  p.Circle(c + Vec2(-s * 0.3f, -s * 0.04f), s * 0.04f, Color::White());
};

// A printed label: the background, a coloured band with the name, and the mark above it.
TexturePtr Label(const std::string& name, const std::string& word, Color background, Color band, const Mark& mark, int w = 128,
                 int h = 128) {
  return Paint("label " + name, w, h, [&](Painter& p) {
    p.Fill(background);
    const float bandH = float(h) * 0.3f;
    p.Rect(0, float(h) - bandH - float(h) * 0.06f, float(w), bandH, band);
    p.Rect(0, float(h) - float(h) * 0.06f, float(w), float(h) * 0.06f, Color::Lerp(band, Color::Black(), 0.25f));
    p.Text(word, 2, float(h) - bandH - float(h) * 0.06f, float(w) - 4, bandH, bandH * 0.62f, Color::White(), TextAlign::Center, true);
    // The smaller of the width and the height above the band, less a margin. A label of 128 by 128
    // gives 89.6 * 0.78 = 69.9; centred at y 44.8, the mark ends near 79.8, just above the band's
    // top edge at 81.9. The 96-wide labels get the same size, since 89.6 is still the smaller
    // value.
    const float markSize = std::min(float(w), float(h) - bandH) * 0.78f;
    mark(p, {float(w) * 0.5f, (float(h) - bandH) * 0.5f}, markSize);
  });
}

// The same around a cylinder: the front (the picture's middle) carries the mark and the word.
TexturePtr WrapLabel(const std::string& name, const std::string& word, Color background, Color band, const Mark& mark) {
  // The fixed positions below belong to this size. The word's box runs from 64 to 192, centred on
  // 128, and the mark at y 41 is halfway between the top band, ending at 10, and the bottom one,
  // starting at 72.
  const int w = 256, h = 96;
  return Paint("label " + name, w, h, [&](Painter& p) {
    p.Fill(background);
    p.Rect(0, 0, float(w), 10, band);
    p.Rect(0, float(h) - 24, float(w), 24, band);
    p.Text(word, 64, float(h) - 24, 128, 24, 17, Color::White(), TextAlign::Center, true);
    mark(p, {128.f, 41.f}, 52.f);
  });
}

// A product's model drawn with one material: its pictures and its plain colours share one
// texture, so a unit is one mesh, one draw and one pass of its vertices. Parts are turned by
// kFrontYaw about the model's origin.
class AtlasModel {
 public:
  explicit AtlasModel(std::string name) : m_name(std::move(name)), m_turn(Math::FromEuler({0.f, kFrontYaw, 0.f})) {}

  // A part in one colour, or showing a picture across its texture coordinates. `far` is the
  // part in the far look: none given, the same mesh; an empty one, left out.
  AtlasModel& Add(const MeshPtr& mesh, const Color& c, Vec3 at = Vec3(0.f), Vec3 euler = Vec3(0.f), Vec3 scale = Vec3(1.f),
                  std::optional<MeshPtr> far = std::nullopt) {
    // A missing far argument falls back to mesh, while kLeftOut arrives as an optional that does
    // hold a value, a null pointer, which value_or passes on and Build skips. The picture index of
    // -1 marks the part as plain coloured.
    m_parts.push_back({mesh, far.value_or(mesh), swatch(c), -1, at, euler, scale});
    return *this;
  }
  AtlasModel& Add(const MeshPtr& mesh, const TexturePtr& picture, Vec3 at = Vec3(0.f), Vec3 euler = Vec3(0.f),
                  Vec3 scale = Vec3(1.f), std::optional<MeshPtr> far = std::nullopt) {
    // Pictures are not compared as colours are, so one added twice takes two places in the sheet;
    // a Packet with its label on the front and the top does that.
    m_pictures.push_back(picture);
    m_parts.push_back({mesh, far.value_or(mesh), -1, int(m_pictures.size()) - 1, at, euler, scale});
    return *this;
  }

  struct NearAndFar {
    ModelBuilder::Model near, far;
  };

  // The model, and its far look from the parts' far meshes, the same material throughout.
  NearAndFar Build(float gloss) const {
    // pictures in rows across a 256-wide sheet, then a row of 16-pixel colour swatches
    constexpr int kWidth = 256, kCell = 16;
    struct Box {
      int x, y, w, h;
    };
    std::vector<Box> boxes;
    int x = 0, y = 0, rowH = 0;
    // Places the pictures left to right and starts a new row when the next one would pass the
    // right edge. For CookieTin the 64 by 64 lid goes to 0,0; the 256 by 96 wrap does not fit
    // beside it and goes to 0,64.
    for (const TexturePtr& pic : m_pictures) {
      const int w = std::min(kWidth, pic->Width()), h = pic->Height() * w / pic->Width();
      if (x + w > kWidth) x = 0, y += rowH, rowH = 0;
      boxes.push_back({x, y, w, h});
      x += w;
      rowH = std::max(rowH, h);
    }
    // y is still the top of the last row here, so that row's height has to be added: 64 + 96 = 160
    // for CookieTin.
    const int swatchY = y + rowH;
    const int perRow = kWidth / kCell;
    // Rounds the number of swatch rows up. CookieTin has two colours, so (2 + 15) / 16 = 1 row and
    // a height of 176; 17 colours would take two rows. The max below keeps the texture from having
    // no height when there are neither pictures nor colours.
    const int height = swatchY + kCell * ((int(m_colours.size()) + perRow - 1) / perRow);
    auto sheet = std::make_shared<Texture>(kWidth, std::max(height, kCell), "sheet " + m_name);
    for (size_t i = 0; i < m_pictures.size(); ++i) {
      const Box& b = boxes[i];
      const Texture& pic = *m_pictures[i];
      for (int py = 0; py < b.h; ++py)
        for (int px = 0; px < b.w; ++px) sheet->SetPixel(b.x + px, b.y + py, pic.GetPixel(px * pic.Width() / b.w, py * pic.Height() / b.h));
    }
    for (size_t i = 0; i < m_colours.size(); ++i) {
      // Swatch i sits in column i % 16 and row i / 16. The painted lambda works out the same place
      // again for the texture coordinates, so the two have to agree.
      const int cx = int(i) % perRow * kCell, cy = swatchY + int(i) / perRow * kCell;
      for (int py = 0; py < kCell; ++py)
        for (int px = 0; px < kCell; ++px) sheet->SetPixel(cx + px, cy + py, m_colours[i]);
    }
    const Vec2 size{float(kWidth), float(sheet->Height())};
    // texture coordinates run upwards from the sheet's bottom row
    auto toUv = [&](float px, float py) { return Vec3(px / size.x, 1.f - py / size.y, 0.f); };
    const MaterialPtr material = Textured(m_name, sheet, gloss);
    auto painted = [&](const Mesh& source, const Part& part) {
      // Works on a copy, because the coordinates are rewritten and the same source mesh can serve
      // as both the near and the far one.
      auto mesh = std::make_shared<Mesh>(source);
      std::vector<Vec3>& uv = mesh->uv[0];
      uv.resize(mesh->positions.size(), Vec3(0.f));
      if (part.picture >= 0) {
        // Maps 0..1 onto the picture's own rectangle. For a 64-wide picture at x 0, u = 0 becomes
        // pixel 0.5 and u = 1 becomes 63.5. Coordinates outside 0..1 are clamped, so a mesh that
        // repeats its texture would show stretched edges instead.
        const Box& box = boxes[size_t(part.picture)];
        // inset half a texel so filtering stays inside the picture
        for (Vec3& t : uv)
          t = toUv(float(box.x) + 0.5f + std::clamp(t.x, 0.f, 1.f) * float(box.w - 1),
                   float(box.y) + 0.5f + (1.f - std::clamp(t.y, 0.f, 1.f)) * float(box.h - 1));
      } else {
        // All corners get the middle of the swatch, 8 pixels from its edges, so blending between
        // adjacent pixels does not mix in the neighbouring colours.
        const int cx = part.swatch % perRow * kCell, cy = swatchY + part.swatch / perRow * kCell;
        for (Vec3& t : uv) t = toUv(float(cx) + kCell * 0.5f, float(cy) + kCell * 0.5f);
      }
      return mesh;
    };
    ModelBuilder nearParts, farParts;
    for (const Part& part : m_parts) {
      // Adding the yaw to the angles equals turning the finished part only while FromEuler applies
      // yaw after the other two angles. Tilted parts such as the carton's roof and the fish's tail
      // depend on that; an upright part would not show the difference.
      const Vec3 at = m_turn * part.at, euler = part.euler + Vec3(0.f, kFrontYaw, 0.f);
      nearParts.Add(painted(*part.mesh, part), material, at, euler, part.scale);
      if (part.far) farParts.Add(painted(*part.far, part), material, at, euler, part.scale);
    }
    return {nearParts.Build(m_name), farParts.Build(m_name + " far")};
  }

 private:
  struct Part {
    MeshPtr mesh, far;
    // One of the two is an index and the other is -1; Build looks at picture first.
    int swatch, picture;
    Vec3 at, euler, scale;
  };
  // Returns the colour's place in m_colours, adding it when no equal one is there yet. The list
  // only grows, so indexes stored in earlier parts stay valid.
  int swatch(const Color& c) {
    for (size_t i = 0; i < m_colours.size(); ++i)
      if (m_colours[i] == c) return int(i);
    m_colours.push_back(c);
    return int(m_colours.size()) - 1;
  }
  std::string m_name;
  Quat m_turn;
  std::vector<Part> m_parts;
  std::vector<Color> m_colours;
  std::vector<TexturePtr> m_pictures;
};

const MeshPtr kLeftOut;  // a part the far look goes without

// ---- the shapes ---------------------------------------------------------------------------------
AtlasModel::NearAndFar CandyBag(const std::string& name, const std::string& word, Color bag, const Mark& mark) {
  AtlasModel m(name);
  const Color body = bag;
  // The far box is 0.11 high rather than 0.1 and so spans -0.005 to 0.105; it makes up for the two
  // seams below, which the far look drops.
  m.Add(Meshes::RoundedBox({0.115f, 0.1f, 0.05f}, 0.02f, 1), body, {0.f, 0.05f, 0.f}, Vec3(0.f), Vec3(1.f),
        Meshes::Box({0.115f, 0.11f, 0.05f}));
  m.Add(Meshes::Box({0.12f, 0.014f, 0.018f}), body, {0.f, 0.104f, 0.f}, Vec3(0.f), Vec3(1.f), kLeftOut);
  m.Add(Meshes::Box({0.12f, 0.012f, 0.018f}), body, {0.f, 0.006f, 0.f}, Vec3(0.f), Vec3(1.f), kLeftOut);
  // The bag's front lies at z = -0.025, so the label floats 1.2 mm in front of it. At the same
  // depth the two would flicker through each other.
  m.Add(Card({0.092f, 0.072f}), Label(name, word, Color::Hex(0xfff8ec), bag, mark), {0.f, 0.052f, -0.0262f});
  return m.Build(0.4f);
}

AtlasModel::NearAndFar Carton(const std::string& name, const std::string& word, Color band, const Mark& mark) {
  AtlasModel m(name);
  const Color board = Color::Hex(0xf4f1ea);
  const float s = 0.075f, h = 0.18f;
  m.Add(Meshes::Box({s, h, s}), board, {0.f, h * 0.5f, 0.f});
  // The roof is a square bar turned by 45 degrees. Its side is s * 0.7071, so its diagonal is s:
  // it spans the carton's full depth, its lower half is hidden in the body and its ridge rises s /
  // 2 = 0.0375 above h. The 0.999 keeps its ends off the planes of the body's sides.
  m.Add(Meshes::Box({s * 0.999f, s * 0.7071f, s * 0.7071f}), band, {0.f, h, 0.f}, {45.f, 0.f, 0.f});
  m.Add(Meshes::Box({s, 0.022f, 0.006f}), board, {0.f, h + s * 0.5f, 0.f}, Vec3(0.f), Vec3(1.f), kLeftOut);
  m.Add(Meshes::Cylinder(0.012f, 0.014f, 6), Color::Hex(0xf2f2f2), {0.f, h + 0.016f, -0.018f},
        {-45.f, 0.f, 0.f}, Vec3(1.f), kLeftOut);
  m.Add(Card({s * 0.94f, h * 0.72f}), Label(name, word, Color::Hex(0xfffdf6), band, mark, 96, 128),
        {0.f, h * 0.48f, -s * 0.5f - 0.0008f});
  return m.Build(0.4f);
}

// A round bottle: body, a rounded shoulder, a neck and a cap, with a label around the body.
AtlasModel::NearAndFar Bottle(const std::string& name, const std::string& word, float r, float bodyH, Color body, Color cap,
                           Color band, const Mark& mark, float gloss) {
  AtlasModel m(name);
  const Color plastic = body;
  m.Add(Meshes::Cylinder(r, bodyH, 10), plastic, {0.f, bodyH * 0.5f, 0.f}, Vec3(0.f), Vec3(1.f), kLeftOut);
  m.Add(Meshes::Sphere(r, 10, 4), plastic, {0.f, bodyH, 0.f}, Vec3(0.f), {1.f, 0.7f, 1.f}, kLeftOut);
  // The shoulder is a sphere squashed to a height of 0.7 r. At the neck's radius of 0.36 r its
  // surface is still about 0.65 r above bodyH, so a neck starting at 0.55 r is sunk in it and
  // leaves no gap.
  const float neckR = r * 0.36f, neckH = r * 1.1f;
  m.Add(Meshes::Cylinder(neckR, neckH, 6), plastic, {0.f, bodyH + r * 0.55f + neckH * 0.5f, 0.f}, Vec3(0.f), Vec3(1.f),
        kLeftOut);
  m.Add(Meshes::Cylinder(neckR * 1.25f, r * 0.5f, 8), cap, {0.f, bodyH + r * 0.55f + neckH + r * 0.2f, 0.f}, Vec3(0.f), Vec3(1.f),
        Meshes::Cylinder(neckR * 1.25f, r * 1.6f, 4));  // far: the neck and cap in one
  // the label's picture runs round the other way from the cylinder's coordinates: mirrored
  // far away the label stands for the whole body: a taller cylinder about the label's middle
  m.Add(Meshes::Cylinder(r * 1.02f, bodyH * 0.55f, 10), WrapLabel(name, word, Color::Hex(0xfffaf0), band, mark),
        {0.f, bodyH * 0.45f, 0.f}, Vec3(0.f), {-1.f, 1.f, 1.f}, Meshes::Cylinder(r, bodyH * 0.9f, 5));
  return m.Build(gloss);
}

AtlasModel::NearAndFar SquareBottle(const std::string& name, const std::string& word, Vec3 size, Color body, Color cap, Color band,
                                 const Mark& mark) {
  AtlasModel m(name);
  const Color plastic = body;
  m.Add(Meshes::RoundedBox(size, std::min(size.x, size.z) * 0.3f, 1), plastic, {0.f, size.y * 0.5f, 0.f}, Vec3(0.f), Vec3(1.f),
        Meshes::Box(size));
  const float neckR = std::min(size.x, size.z) * 0.24f;
  // Neck and cap are stacked by their centres: the neck takes 0 to 0.035 above the body and the
  // cap 0.035 to 0.055.
  m.Add(Meshes::Cylinder(neckR, 0.035f, 6), plastic, {0.f, size.y + 0.0175f, 0.f}, Vec3(0.f), Vec3(1.f), Meshes::Cylinder(neckR, 0.035f, 4));
  m.Add(Meshes::Cylinder(neckR * 1.25f, 0.02f, 8), cap, {0.f, size.y + 0.045f, 0.f}, Vec3(0.f), Vec3(1.f),
        Meshes::Cylinder(neckR * 1.25f, 0.02f, 4));
  m.Add(Card({size.x * 0.9f, size.y * 0.5f}), Label(name, word, Color::Hex(0xfffaf0), band, mark, 96, 128),
        {0.f, size.y * 0.45f, -size.z * 0.5f - 0.0008f});
  return m.Build(0.4f);
}

AtlasModel::NearAndFar Jar(const std::string& name, const std::string& word) {
  AtlasModel m(name);
  const float r = 0.058f, h = 0.13f;
  m.Add(Meshes::Cylinder(r, h, 12), Color::Hex(0x3b2416), {0.f, h * 0.5f, 0.f}, Vec3(0.f), Vec3(1.f), kLeftOut);
  m.Add(Meshes::Cylinder(r * 1.04f, 0.03f, 12), Color::Hex(0xb0472b), {0.f, h + 0.015f, 0.f}, Vec3(0.f), Vec3(1.f),
        Meshes::Cylinder(r * 1.04f, 0.03f, 5));
  // Centred at half the height, unlike the bottle's label, so the far cylinder of height h covers
  // the jar from the ground to the lid.
  m.Add(Meshes::Cylinder(r * 1.02f, h * 0.55f, 12),
        WrapLabel(name, word, Color::Hex(0xf3e6cf), Color::Hex(0x8a4b2a), kBean), {0.f, h * 0.5f, 0.f}, Vec3(0.f),
        {-1.f, 1.f, 1.f}, Meshes::Cylinder(r, h, 5));
  return m.Build(0.4f);
}

// A carton box with its picture on the front (and, lying flat, on the top).
AtlasModel::NearAndFar Packet(const std::string& name, const std::string& word, Vec3 size, Color box, Color band, const Mark& mark,
                           bool pictureOnTop) {
  AtlasModel m(name);
  m.Add(Meshes::Box(size), box, {0.f, size.y * 0.5f, 0.f});
  const TexturePtr label = Label(name, word, Color::Hex(0xfffaf0), band, mark, 128, 128);
  m.Add(Card({size.x * 0.9f, size.y * 0.86f}), label, {0.f, size.y * 0.5f, -size.z * 0.5f - 0.0008f});
  if (pictureOnTop)
    m.Add(Meshes::Plane({size.x * 0.85f, size.z * 0.85f}), label, {0.f, size.y + 0.0008f, 0.f});
  return m.Build(0.4f);
}

AtlasModel::NearAndFar CookieTin(const std::string& name, const std::string& word) {
  AtlasModel m(name);
  const float r = 0.074f, h = 0.07f;
  const Color pink = Color::Hex(0xe86fa0);
  m.Add(Meshes::Cylinder(r, h, 12), pink, {0.f, h * 0.5f, 0.f}, Vec3(0.f), Vec3(1.f), kLeftOut);
  m.Add(Meshes::Cylinder(r * 1.03f, 0.016f, 12), Color::Hex(0xc9487f), {0.f, h + 0.006f, 0.f}, Vec3(0.f), Vec3(1.f),
        kLeftOut);
  const TexturePtr top = Paint("label " + name + " lid", 64, 64, [](Painter& p) {
    p.Fill(Color::Hex(0xc9487f));
    kFlower(p, {32, 32}, 56);
  });
  // The lid's rim ends 0.014 above h, so the picture lies 0.5 mm over it. It is also all that
  // remains of the lid in the far look.
  m.Add(Meshes::Plane({r * 1.7f, r * 1.7f}), top, {0.f, h + 0.0145f, 0.f});
  m.Add(Meshes::Cylinder(r * 1.015f, h * 0.6f, 12), WrapLabel(name, word, Color::Hex(0xfde3ee), pink, kFlower),
        {0.f, h * 0.45f, 0.f}, Vec3(0.f), {-1.f, 1.f, 1.f}, Meshes::Cylinder(r * 1.02f, h * 0.9f, 5));
  return m.Build(0.4f);
}

AtlasModel::NearAndFar PizzaBox(const std::string& name) {
  AtlasModel m(name);
  const Vec3 size{0.28f, 0.04f, 0.28f};
  m.Add(Meshes::Box(size), Color::Hex(0xf3efe6), {0.f, size.y * 0.5f, 0.f});
  const TexturePtr top = Paint("label " + name, 128, 128, [](Painter& p) {
    p.Fill(Color::Hex(0xf3efe6));
    p.Rect(0, 0, 128, 20, Color::Hex(0xd2322d));
    p.Text("PIZZA", 0, 0, 128, 20, 15, Color::White(), TextAlign::Center, true);
    kSlice(p, {64, 72}, 96);
  });
  m.Add(Meshes::Plane({size.x * 0.96f, size.z * 0.96f}), top, {0.f, size.y + 0.0008f, 0.f});
  // A thousandth larger than the box, so the red stripe stands 0.14 mm proud of each side instead
  // of sharing its plane. No part here names a far mesh, so the box has the same shape near and
  // far.
  m.Add(Meshes::Box({size.x * 1.001f, 0.01f, size.z * 1.001f}), Color::Hex(0xd2322d),
        {0.f, size.y * 0.5f, 0.f});
  return m.Build(0.4f);
}

AtlasModel::NearAndFar FishTray(const std::string& name) {
  AtlasModel m(name);
  m.Add(Meshes::RoundedBox({0.2f, 0.024f, 0.16f}, 0.008f, 1), Color::Hex(0xfafafa), {0.f, 0.012f, 0.f}, Vec3(0.f), Vec3(1.f),
        Meshes::Box({0.2f, 0.024f, 0.16f}));
  const Color skin = Color::Hex(0x8fb3c9);
  // The scaled sphere is 0.15 long, 0.045 high and 0.066 deep. Its underside at 0.0175 is below
  // the tray's top at 0.024, so the fish lies in the tray rather than touching it at one point.
  m.Add(Meshes::Sphere(0.03f, 10, 6), skin, {-0.01f, 0.04f, 0.f}, Vec3(0.f), {2.5f, 0.75f, 1.1f}, Meshes::Sphere(0.03f, 6, 2));
  m.Add(Meshes::Box({0.035f, 0.035f, 0.006f}), Color::Hex(0x5f87a3), {0.075f, 0.04f, 0.f},
        {0.f, 0.f, 45.f}, {1.f, 1.f, 1.f}, kLeftOut);
  m.Add(Meshes::Sphere(0.0055f, 5, 2), Color::Hex(0x111111), {-0.07f, 0.046f, -0.02f}, Vec3(0.f), Vec3(1.f), kLeftOut);
  const TexturePtr sticker = Paint("label " + name, 64, 32, [](Painter& p) {
    p.Fill(Color::Hex(0x2f6f9f));
    kFish(p, {16, 16}, 26);
    p.Text("FISH", 28, 0, 36, 32, 13, Color::White(), TextAlign::Center, true);
  });
  m.Add(Card({0.09f, 0.045f}), sticker, {0.03f, 0.035f, -0.055f}, {-35.f, 0.f, 0.f});
  return m.Build(0.4f);
}

std::array<AtlasModel::NearAndFar, ProductModels::kCount> MakeAll() {
  const Color red = Color::Hex(0xd9302c), orange = Color::Hex(0xf28a1a), purple = Color::Hex(0x7b3fa0);
  const Color yellow = Color::Hex(0xf0c419), cherry = Color::Hex(0xa8172e);
  // The position in this list is the barcode: Milk is 3 and Fish is 18. An entry inserted in the
  // middle shifts the looks of all products after it, and too few entries leave value-initialised
  // looks at the end.
  return {
      CandyBag("Apple Candies", "APPLE", red, kApple),
      Carton("Apple Juice", "APPLE", Color::Hex(0x55a630), kApple),
      Jar("Coffee", "COFFEE"),
      Bottle("Milk", "MILK", 0.045f, 0.17f, Color::Hex(0xfbfbfb), Color::Hex(0x2e7bd6), Color::Hex(0x2e7bd6), kDrop, 0.45f),
      Packet("Green Tea", "GREEN TEA", {0.12f, 0.13f, 0.075f}, Color::Hex(0x2f8f4e), Color::Hex(0x2f8f4e), kLeaf, false),
      Packet("Butter", "BUTTER", {0.14f, 0.05f, 0.075f}, Color::Hex(0xe8c547), Color::Hex(0xc8961a), kButter, true),
      CandyBag("Cherry Candies", "CHERRY", cherry, kCherry),
      Bottle("Cooking Oil", "OIL", 0.045f, 0.22f, Color::Hex(0xe9b82a), Color::Hex(0xc7362b), Color::Hex(0xc7362b), kGoldDrop, 0.8f),
      CandyBag("Orange Candies", "ORANGE", orange, kOrange),
      Carton("Orange Juice", "ORANGE", orange, kOrange),
      Packet("Super Doper Cookies", "SUPER DOPER", {0.2f, 0.08f, 0.14f}, Color::Hex(0x2d5fc4), Color::Hex(0x2d5fc4), kCookie, true),
      CookieTin("Flower Cookies", "FLOWER"),
      CandyBag("Grape Candies", "GRAPE", purple, kGrape),
      Carton("Grape Juice", "GRAPE", purple, kGrape),
      CandyBag("Lemon Candies", "LEMON", yellow, kLemon),
      SquareBottle("Corn Oil", "CORN OIL", {0.08f, 0.24f, 0.06f}, Color::Hex(0xf7dc6f), Color::Hex(0x3d8f30), Color::Hex(0x3d8f30), kCorn),
      SquareBottle("Kefir", "KEFIR", {0.07f, 0.16f, 0.07f}, Color::Hex(0xf6f1e4), Color::Hex(0x44a04a), Color::Hex(0x6aa9d8), kDrop),
      PizzaBox("Cheese Pizza"),
      FishTray("Fish"),
  };
}
}  // namespace

namespace ProductModels {
namespace {
const AtlasModel::NearAndFar& LooksOf(int barcode) {
  // A static inside the function is built once, at the first call, even with several threads
  // asking. The marks it draws with are globals set up at program start, so a call from another
  // file's static initialiser could come before they exist.
  static const std::array<AtlasModel::NearAndFar, kCount> all = MakeAll();
  return all[size_t(barcode >= 0 && barcode < kCount ? barcode : 0)];
}
}  // namespace

const ModelBuilder::Model& Model(int barcode) { return LooksOf(barcode).near; }
const ModelBuilder::Model& FarModel(int barcode) { return LooksOf(barcode).far; }

Portrait IconPortrait(int barcode, int size) {
  const ModelBuilder::Model& m = Model(barcode);
  Portrait p;
  p.mesh = m.mesh;
  p.materials = m.materials;
  p.width = p.height = size;
  const Bounds& b = m.mesh->GetBounds();
  const Vec3 centre = b.Center();
  const float radius = glm::length(b.Extents());
  // flat goods (pizza, fish, butter) are seen more from above
  const bool flat = b.Extents().y < 0.5f * std::max(b.Extents().x, b.Extents().z);
  const Vec3 natural = glm::normalize(flat ? Vec3(-0.35f, 1.1f, -1.f) : Vec3(-0.45f, 0.35f, -1.f));
  const Vec3 view = Math::FromEuler({0.f, kFrontYaw, 0.f}) * natural;  // the front is turned with the mesh
  p.fieldOfView = 30.f;
  p.target = centre;
  // A sphere just touches a cone of view with half-angle a at a distance of radius / sin(a). With
  // 15 degrees that is 3.86 radii, and the 8 percent margin makes it 4.17. The tangent in place of
  // the sine would put the eye too near and cut the edges. Width and height are equal, so one
  // angle does for both.
  p.eye = centre + view * (radius / std::sin(glm::radians(p.fieldOfView * 0.5f)) * 1.08f);
  p.towardsLight = Math::FromEuler({0.f, kFrontYaw, 0.f}) * Vec3(-0.5f, 0.9f, -0.6f);
  return p;
}
}  // namespace ProductModels

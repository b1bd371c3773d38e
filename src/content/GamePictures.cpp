/*
 * Fills the picture registry in two stages. The shop signs, sky tiles and HUD shapes are painted
 * flat, on the spot, by the first call to Make. Portraits of 3D models, and the licence cards
 * assembled from them, become jobs that an engine system works through over later frames. Job
 * order matters: a licence card looks up product icons by name, so product jobs stand ahead of
 * licence jobs. The drawer has to be in the engine before Make runs, because Make finds it there
 * to hand over the list.
 */
#include "content/GamePictures.h"

#include <algorithm>
#include <functional>
#include <vector>
#include <cmath>
#include <string>

#include "content/CatalogueTemplates.h"
#include "content/FurnitureModels.h"
#include "content/Looks.h"
#include "content/ProductModels.h"
#include "platform/core/Engine.h"
#include "platform/render/Painter.h"
#include "platform/render/Pictures.h"
#include "platform/render/Renderer.h"
#include "store/DeliveryScriptable.h"

namespace {
using Looks::Paint;

// The shop front's board, standing upright: a greeting over the word and a little cart.
TexturePtr Sign(bool open) {
  return Paint(open ? "sign/open" : "sign/closed", 160, 288, [&](Painter& p) {
    const Color base = open ? Color::Hex(0x2fae55) : Color::Hex(0xd2322d);
    p.Fill(Color::Hex(0x202428));
    p.RoundRect(8, 8, 144, 272, 16, base);
    p.RoundRect(16, 16, 128, 256, 12, Color::Lerp(base, Color::White(), 0.1f));
    p.Text(open ? "WE ARE" : "SORRY", 16, 34, 128, 32, 24, Color::White(), TextAlign::Center, true);
    // CLOSED has six letters to fit the 140 pixels that OPEN fills with four, hence 34 instead of
    // 50.
    p.Text(open ? "OPEN" : "CLOSED", 10, 72, 140, 60, open ? 50.f : 34.f, Color::White(), TextAlign::Center, true);
    // a shopping cart
    const Color ink = Color::White();
    p.Line({40, 170}, {54, 170}, 5, ink);
    p.Line({54, 170}, {64, 214}, 5, ink);
    p.Polygon({{58, 182}, {122, 182}, {114, 210}, {64, 210}}, ink);
    p.Circle({72, 226}, 8, ink);
    p.Circle({108, 226}, 8, ink);
    p.Text(open ? "come on in!" : "see you soon", 16, 240, 128, 24, 16, Color::White(), TextAlign::Center, false);
  });
}

// A small sky picture: the period's colours, with the sun or moon, clouds, rain or snow.
TexturePtr Sky(int period, int sky) {
  struct Tint {
    unsigned top, bottom;
  };
  // Indexed by period with no range check, so period must be 0 to 5; Make passes just those.
  const Tint tints[6] = {{0x0d1636, 0x2a3560}, {0x3a4f8f, 0xf2a46b}, {0x5aa0e6, 0xc7e3f7},
                         {0x3f86e0, 0xaed6f5}, {0x6f7fc0, 0xf5b36b}, {0x2c2f63, 0xb0607a}};
  // Make builds the same string as the registry key, so the two have to change together.
  const std::string name = "sky/" + std::to_string(period) + "/" + std::to_string(sky);
  return Paint(name, 96, 96, [&](Painter& p) {
    Color top = Color::Hex(tints[period].top), bottom = Color::Hex(tints[period].bottom);
    if (sky > 0) {  // clouded over: greyer
      top = Color::Lerp(top, Color::Hex(0x8a949e), 0.45f);
      bottom = Color::Lerp(bottom, Color::Hex(0xb4bcc4), 0.45f);
    }
    // The corners outside the rounded tile stay clear but carry the sky's own colour, so filtering
    // there brings in no foreign tint.
    p.Fill(Color{top.r, top.g, top.b, 0.f});
    p.RoundRect(0, 0, 96, 96, 14, top);
    p.Gradient(4, 4, 88, 88, top, bottom);
    const bool night = period == 5;  // the evening lasts the night; early morning has the sun rising
    if (sky == 0 || sky == 1) {
      if (night) {
        p.Circle({62, 32}, 16, Color::Hex(0xf3f0d8));
        // A second disc in the sky's colour bites into the moon and leaves a crescent. The 0.2
        // blend is close to the gradient behind it: at y = 26 that is (26 - 4) / 88 = 0.25 of the
        // way down.
        p.Circle({70, 26}, 14, Color::Lerp(top, bottom, 0.2f));
      } else {
        p.Circle({60, 34}, 18, Color::Hex(0xffd84a));
        p.Circle({60, 34}, 12, Color::Hex(0xfff2a0));
      }
    }
    // Sky 1 keeps the sun or moon behind a white cloud; 2 and 3 drop it and use a grey cloud, with
    // rain or snow below.
    if (sky >= 1) {
      const Color cloud = sky == 1 ? Color::White() : Color::Hex(0xc9cfd6);
      p.Circle({34, 52}, 14, cloud);
      p.Circle({50, 46}, 17, cloud);
      p.Circle({66, 54}, 12, cloud);
      p.RoundRect(22, 52, 56, 14, 7, cloud);
    }
    if (sky == 2)
      for (int i = 0; i < 6; ++i) p.Line({28.f + 9.f * i, 72}, {24.f + 9.f * i, 84}, 2.5f, Color::Hex(0x7fb6f0));
    if (sky == 3)
      for (int i = 0; i < 6; ++i) p.Circle({26.f + 9.f * i, 76.f + 6.f * float(i % 2)}, 3.f, Color::White());
  });
}

// A licence's card: a ribbon with the products it opens, side by side.
TexturePtr LicenceCard(const std::string& name, int number, int first, int last, const DeliveryScriptable& catalogue) {
  const int w = 256, h = 128;
  return Paint(name, w, h, [&](Painter& p) {
    p.Gradient(0, 0, float(w), float(h), Color::Hex(0xf6c623), Color::Hex(0xf08a3a));
    p.RoundRect(6, 6, float(w) - 12, float(h) - 12, 12, Color::Hex(0xfff7e0));
    p.Text("LICENCE " + std::to_string(number), 6, 8, float(w) - 12, 26, 20, Color::Hex(0x8a4b2a), TextAlign::Center, true);
    // At least 1, so an empty range (last below first) does not divide by zero below; the loop
    // then draws no icons.
    const int count = std::max(1, last - first + 1);
    // Up to four products get the full 58 pixels, as (256 - 24) / 4 = 58; eight get 29 each. The
    // row is then centred, so four start at x = 12.
    const float cell = std::min(58.f, (float(w) - 24.f) / float(count));
    float x = (float(w) - cell * float(count)) * 0.5f;
    for (int barcode = first; barcode <= last; ++barcode, x += cell) {
      // Skipping a code still moves x on by a cell, so a missing product or icon leaves a gap and
      // the others keep their places.
      if (!catalogue.IsProductCode(barcode)) continue;
      const TexturePtr icon = Pictures::FindOrDefault(catalogue.ProductsData[size_t(barcode)].Avatar.name);
      if (!icon) continue;
      // the icon, scaled into its cell
      for (int y = 0; y < int(cell); ++y)
        for (int xx = 0; xx < int(cell); ++xx) {
          // Nearest-pixel sampling: xx stays below cell, so the fraction stays below 1 and the
          // index inside the icon. Clear pixels are skipped to let the card show through.
          const Color c = icon->GetPixel(int(float(xx) / cell * float(icon->Width())), int(float(y) / cell * float(icon->Height())));
          if (c.a > 0.f) p.Rect(x + float(xx), 44.f + float(y), 1, 1, c);
        }
    }
  });
}

// The HUD's own shapes, white so an image's colour tints them: a rounded panel (drawn
// nine-sliced), a dot, a coin and a star. Clear pixels keep the shape's colour, so filtering
// at the edges does not darken them.
void PaintHudShapes() {
  constexpr Color kClearWhite{1.f, 1.f, 1.f, 0.f};
  // The corner radius comes from the shared inset fraction, so a nine-slice cut at that same
  // fraction keeps the whole curve in its corner pieces.
  const float size = 64.f, radius = size * GamePictures::kRoundInset;
  Pictures::Register("ui/round", Paint("ui/round", 64, 64, [&](Painter& p) {
    p.Fill(kClearWhite);
    p.RoundRect(0, 0, size, size, radius, Color::White());
  }));
  Pictures::Register("ui/dot", Paint("ui/dot", 32, 32, [&](Painter& p) {
    p.Fill(kClearWhite);
    p.Circle({16, 16}, 15, Color::White());
  }));
  Pictures::Register("ui/coin", Paint("ui/coin", 64, 64, [](Painter& p) {
    p.Fill(Color::Hex(0xc98a12, 0.f));
    p.Circle({32, 32}, 31, Color::Hex(0xc98a12));
    p.Circle({32, 30}, 28, Color::Hex(0xffc93a));
    p.Ring({32, 30}, 21, 3, Color::Hex(0xe7a91c));
    p.Text("$", 12, 8, 40, 44, 34, Color::Hex(0xb7750c), TextAlign::Center, true);
  }));
  Pictures::Register("ui/star", Paint("ui/star", 64, 64, [&](Painter& p) {
    p.Fill(kClearWhite);
    std::vector<Vec2> points;
    // Ten points 36 degrees apart, alternating tip and notch. The first is at -90 degrees, which
    // is up because y grows downwards: (32, 3). The lowest tips reach y = 59, so a centre at 34
    // rather than 32 balances the star better.
    for (int i = 0; i < 10; ++i) {
      const float a = 3.14159265f * (float(i) / 5.f - 0.5f);
      const float r = i % 2 == 0 ? 31.f : 14.5f;
      points.push_back({32.f + r * std::cos(a), 34.f + r * std::sin(a)});
    }
    p.Polygon(points, Color::White());
  }));
}

// What the renderer still has to draw: every product's and piece's icon, then the licence
// cards made from them. A few each frame, so the store shows at once and its pictures follow;
// their names are expected meanwhile (shown plain, not as missing).
struct Job {
  std::string name;
  // May return null, in which case nothing is registered under the job's name.
  std::function<TexturePtr(Renderer&)> draw;
};

std::vector<Job> MissingPictures() {
  const DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  std::vector<Job> jobs;
  for (size_t barcode = 0; barcode < catalogue.ProductsData.size(); ++barcode) {
    const std::string& avatar = catalogue.ProductsData[barcode].Avatar.name;
    const std::string name = ProductTemplateName(int(barcode));
    if (Pictures::Has(name)) continue;
    Pictures::Expect(name);
    if (!avatar.empty()) Pictures::Expect(avatar);
    // Captures are copies, since the job runs frames after this loop has ended. One portrait
    // serves two names: the drawer registers the template name, and the job itself registers the
    // avatar name that licence cards look up.
    jobs.push_back({name, [barcode, avatar, name](Renderer& r) {
                      TexturePtr icon = r.DrawPortrait(ProductModels::IconPortrait(int(barcode), GamePictures::kIconSize));
                      if (icon && !avatar.empty()) Pictures::Register(avatar, icon);
                      return icon;
                    }});
  }
  // Also bounded by kKinds because Body clamps its argument: a fourth catalogue entry would
  // otherwise be drawn as a freezer.
  for (size_t kind = 0; kind < catalogue.FurnitureData.size() && kind < size_t(FurnitureModels::kKinds); ++kind) {
    const std::string& name = catalogue.FurnitureData[kind].Avatar.name;
    if (name.empty() || Pictures::Has(name)) continue;
    Pictures::Expect(name);
    jobs.push_back({name, [kind](Renderer& r) {
                      const ModelBuilder::Model& body = FurnitureModels::Body(int(kind));
                      Portrait p;
                      p.mesh = body.mesh;
                      p.materials = body.materials;
                      p.width = p.height = GamePictures::kIconSize;
                      const Vec3 c = body.mesh->GetBounds().Center();
                      p.target = c;
                      // The eye sits in front (+z), to the right and a little above. Its distance
                      // grows with the piece's extents, about 1.92 * 1.9 = 3.6 times their length,
                      // so pieces of different sizes are framed alike.
                      p.eye = c + Vec3(0.9f, 0.55f, 1.6f) * (glm::length(body.mesh->GetBounds().Extents()) * 1.9f);
                      p.towardsLight = {0.5f, 0.9f, 0.7f};
                      return r.DrawPortrait(p);
                    }});
  }
  for (size_t i = 0; i < catalogue.LicenseData.size(); ++i) {
    const auto& licence = catalogue.LicenseData[i];
    const std::string name = licence.ProductsImg.name;
    if (name.empty() || Pictures::Has(name)) continue;
    Pictures::Expect(name);
    // Both ends are barcodes and both are included: a range of 4 to 7 shows four products.
    const int first = int(licence.ProductsRange.x), last = int(licence.ProductsRange.y);
    jobs.push_back({name, [name, i, first, last](Renderer&) {
                      return LicenceCard(name, int(i) + 1, first, last, DeliveryScriptable::Load());
                    }});
  }
  return jobs;
}

class PictureDrawer : public EngineSystem {
 public:
  SystemSlot Slot() const override { return SystemSlot::Draw; }
  explicit PictureDrawer(Renderer& renderer) : m_renderer(renderer) {}
  // once a run: later scene loads find the pictures made
  void Queue(std::vector<Job> jobs) {
    // A later list is dropped whole, even while the first is still being drawn, so m_next keeps
    // pointing into the list it was counting.
    if (m_queued) return;
    m_queued = true;
    m_jobs = std::move(jobs);
  }
  // after the frame's late work, before its drawing: between frames, as portraits want
  void AfterLateFrame() override {
    // m_next moves on whether or not a picture came back, so a failed job is not tried again. With
    // three a frame, 100 jobs take 34 frames.
    for (int i = 0; i < kPerFrame && m_next < m_jobs.size(); ++i, ++m_next)
      if (TexturePtr picture = m_jobs[m_next].draw(m_renderer)) Pictures::Register(m_jobs[m_next].name, picture);
  }

 private:
  static constexpr int kPerFrame = 3;
  // Held by reference, so the renderer must outlive this system.
  Renderer& m_renderer;
  std::vector<Job> m_jobs;
  size_t m_next = 0;
  bool m_queued = false;
};
}  // namespace

void GamePictures::Make(Engine& engine) {
  static bool painted = false;
  if (!painted) {
    painted = true;
    Pictures::Register("sign/open", Sign(true));
    Pictures::Register("sign/closed", Sign(false));
    PaintHudShapes();
    for (int period = 0; period < 6; ++period)
      for (int sky = 0; sky < 4; ++sky) Pictures::Register("sky/" + std::to_string(period) + "/" + std::to_string(sky), Sky(period, sky));
  }
  // Without a drawer in the engine, the list is not built and no names are marked as expected.
  if (PictureDrawer* drawer = engine.GetSystem<PictureDrawer>()) drawer->Queue(MissingPictures());
}

std::unique_ptr<EngineSystem> GamePictures::MakeDrawer(Renderer& renderer) { return std::make_unique<PictureDrawer>(renderer); }

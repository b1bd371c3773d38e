#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

// An RGBA8 picture, top row first. The renderer uploads it on first use and again after
// MarkChanged(). The pixels are made when first read or written.
class Texture {
 public:
  enum class Filter : uint8_t { Nearest, Linear };
  enum class Wrap : uint8_t { Repeat, Clamp };

  std::string name;
  Filter filter = Filter::Linear;
  Wrap wrap = Wrap::Repeat;
  bool mipmaps = true;

  Texture(int width, int height, std::string name = {});
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  std::vector<uint8_t>& Pixels() { return pixels(); }  // width * height * 4 bytes
  const std::vector<uint8_t>& Pixels() const { return pixels(); }
  void SetPixel(int x, int y, const Color& c);  // ignored outside the picture
  Color GetPixel(int x, int y) const;           // clear outside the picture
  void Fill(const Color& c);

  void MarkChanged() { ++m_version; }
  uint64_t Version() const {
    Update();
    return m_version;
  }
  uint64_t Id() const { return m_id; }

  // A picture painted when it is looked at rather than whenever what it shows changes (a text
  // that changes more often than it is drawn, or is never drawn headless): `update` brings the
  // pixels up to date, painting and calling MarkChanged only when they are out of date. It runs
  // before the pixels or the version are read, and on Update().
  void PaintOnDemand(std::function<void(Texture&)> update) { m_update = std::move(update); }
  void Update() const {
    if (m_update && !m_updating) paint();  // not again from its own painting, which reads the pixels
  }

  // a few pictures made in code
  static std::shared_ptr<Texture> Solid(const Color& c, std::string name = "solid");
  static std::shared_ptr<Texture> Checker(int size, int cells, const Color& a, const Color& b, std::string name = "checker");

 private:
  // the pixels, painted if painted on demand and made if new (asked once a pixel by painters)
  std::vector<uint8_t>& pixels() const {
    Update();
    if (m_pixels.empty()) m_pixels.assign(size_t(m_width) * size_t(m_height) * 4, 255);
    return m_pixels;
  }
  void paint() const;

  int m_width, m_height;
  mutable std::vector<uint8_t> m_pixels;  // empty until first used
  std::function<void(Texture&)> m_update;
  mutable bool m_updating = false;
  uint64_t m_id;
  uint64_t m_version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

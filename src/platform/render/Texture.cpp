/*
 * Writes, reads and fills RGBA8 pixels, reaching the bytes through pixels(), which first runs any
 * on-demand painter and then allocates an empty buffer as opaque white. None of these calls raises
 * the version, so changing a picture that is already uploaded needs MarkChanged() afterwards.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
// Rounds to nearest after clamping: 0.5 gives 127.5, stored as 128, and 1.7 gives 255.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Texture::Texture(int width, int height, std::string name)
    : name(std::move(name)), m_width(std::max(1, width)), m_height(std::max(1, height)), m_id(g_nextTextureId++) {}

void Texture::paint() const {
  // Set before the callback, whose own pixel calls come back through Update() and would otherwise
  // recurse without end.
  m_updating = true;
  // made non-const by its owner: reading a picture may paint it
  m_update(const_cast<Texture&>(*this));
  m_updating = false;
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  uint8_t* p = &pixels()[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
  const uint8_t* p = &pixels()[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::Fill(const Color& c) {
  const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  // Fetched once, so the painter is not consulted for each pixel.
  std::vector<uint8_t>& out = pixels();
  for (size_t i = 0; i < out.size(); i += 4) std::memcpy(&out[i], px, 4);
}

std::shared_ptr<Texture> Texture::Solid(const Color& c, std::string name) {
  auto t = std::make_shared<Texture>(1, 1, std::move(name));
  t->Fill(c);
  t->mipmaps = false;
  return t;
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, const Color& a, const Color& b, std::string name) {
  auto t = std::make_shared<Texture>(size, size, std::move(name));
  // Integer division can give more squares than asked: size 10 with 4 cells makes them 2 pixels
  // wide, five across. The outer max keeps the divisor below from being zero when cells exceeds
  // size.
  const int cell = std::max(1, size / std::max(1, cells));
  for (int y = 0; y < t->Height(); ++y)
    for (int x = 0; x < t->Width(); ++x) t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
  return t;
}

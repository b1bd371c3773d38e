#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

// A screenshot read back from its PNG, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  float Luma(size_t i) const { return 0.299f * rgb[i * 3] + 0.587f * rgb[i * 3 + 1] + 0.114f * rgb[i * 3 + 2]; }
  size_t Pixels() const { return size_t(width) * size_t(height); }
  const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

// A box of the picture in pixels from its top-left corner, clipped to it.
struct Region {
  int x0, y0, x1, y1;
  Region Clip(const Picture& p) const { return {std::max(0, x0), std::max(0, y0), std::min(p.width, x1), std::min(p.height, y1)}; }
  int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// Takes a screenshot through the game and reads the file back; with MINIMART_KEEP_SHOTS set
// to a folder, the PNG is also copied there to be looked at.
inline Picture Shoot(Game& game, const std::string& path) {
  Picture p;
  if (!game.Screenshot(path)) return p;
  if (const char* keep = std::getenv("MINIMART_KEEP_SHOTS"); keep && *keep) {
    std::error_code ignored;
    std::filesystem::create_directories(keep, ignored);
    std::filesystem::copy_file(path, std::filesystem::path(keep) / std::filesystem::path(path).filename(),
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) return {};
  p.rgb.assign(data, data + p.Pixels() * 3);
  stbi_image_free(data);
  return p;
}

// Share of pixels whose colour moved by more than a little between two pictures of one size.
inline double ChangedShare(const Picture& a, const Picture& b, Region r = {0, 0, 1 << 20, 1 << 20}) {
  r = r.Clip(a);
  size_t changed = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const uint8_t *p = a.At(x, y), *q = b.At(x, y);
      if (std::abs(int(p[0]) - q[0]) + std::abs(int(p[1]) - q[1]) + std::abs(int(p[2]) - q[2]) > 30) ++changed;
    }
  return r.Area() > 0 ? double(changed) / double(r.Area()) : 0.0;
}

// Distinct colours in a region, at 5 bits a channel: a blank or flat area has very few.
inline size_t Colours(const Picture& p, Region r = {0, 0, 1 << 20, 1 << 20}) {
  r = r.Clip(p);
  std::set<int> seen;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const uint8_t* c = p.At(x, y);
      seen.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3);
    }
  return seen.size();
}

// Share of a region's pixels that pass a test of their colour.
template <class F>
double Share(const Picture& p, Region r, F&& test) {
  r = r.Clip(p);
  size_t n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) n += test(p.At(x, y)) ? 1 : 0;
  return r.Area() > 0 ? double(n) / double(r.Area()) : 0.0;
}

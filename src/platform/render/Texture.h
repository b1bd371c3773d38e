#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

// An RGBA8 picture, top row first. The renderer uploads it on first use and again after
// MarkChanged().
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
  std::vector<uint8_t>& Pixels() { return m_pixels; }  // width * height * 4 bytes
  const std::vector<uint8_t>& Pixels() const { return m_pixels; }
  void SetPixel(int x, int y, const Color& c);  // ignored outside the picture
  Color GetPixel(int x, int y) const;           // clear outside the picture
  void Fill(const Color& c);

  void MarkChanged() { ++m_version; }
  uint64_t Version() const { return m_version; }
  uint64_t Id() const { return m_id; }

  // a few pictures made in code
  static std::shared_ptr<Texture> Solid(const Color& c, std::string name = "solid");
  static std::shared_ptr<Texture> Checker(int size, int cells, const Color& a, const Color& b, std::string name = "checker");

 private:
  int m_width, m_height;
  std::vector<uint8_t> m_pixels;
  uint64_t m_id;
  uint64_t m_version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

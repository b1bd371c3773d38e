/*
 * Checks that the buffer holds a whole picture, then has stb_image_write, compiled privately into
 * this file, encode and write it.
 */
#include "platform/render/PngFile.h"

#include "platform/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // Widened to size_t before multiplying so a large picture cannot overflow int; 2 x 2 pixels need
  // 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
    Log::Error("Cannot write '" + path + "': the picture is empty");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("Cannot write '" + path + "'");
    return false;
  }
  return true;
}

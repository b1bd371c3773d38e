#pragma once
#include <cstddef>
#include <cstdint>

// A 64-bit FNV-1a digest of whatever is added: tells whether a frame's inputs are the last ones
// (the kept shadow map) and names a look (the cards of far things).
struct Digest {
  uint64_t value = 1469598103934665603ull;
  void add(const void* data, size_t bytes) {
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
};

// A square picture of straight (not premultiplied) RGBA pixels: what a theme PNG holds.
#pragma once

#include <cstdint>
#include <vector>

class RgbaImage {
 public:
  // A size x size picture, every pixel transparent black.
  explicit RgbaImage(int size);

  int Size() const { return m_size; }

  // Sets pixel (x, y), rows counted from the top; outside is ignored.
  void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

  // The four bytes r, g, b, a of pixel (x, y).
  const std::uint8_t* At(int x, int y) const { return &m_pixels[Offset(x, y)]; }

 private:
  std::size_t Offset(int x, int y) const {
    return 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_size) +
                static_cast<std::size_t>(x));
  }

  int m_size;                          // width and height in pixels
  std::vector<std::uint8_t> m_pixels;  // r, g, b, a per pixel, rows top-down
};

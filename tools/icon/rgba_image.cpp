// RGBA pictures: their pixels and how they are filled.
#include "tools/icon/rgba_image.h"

RgbaImage::RgbaImage(int size)
    : m_size(size), m_pixels(4 * static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0) {}

void RgbaImage::Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (x < 0 || y < 0 || x >= m_size || y >= m_size) return;
  std::uint8_t* p = &m_pixels[Offset(x, y)];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

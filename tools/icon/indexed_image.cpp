// A square indexed-colour picture with its transparency mask.
#include "tools/icon/indexed_image.h"

IndexedImage::IndexedImage(int size)
    : m_size(size),
      m_pixels(static_cast<std::size_t>(size * size), 0),
      m_opaque(static_cast<std::size_t>(size * size), 0) {}

void IndexedImage::Plot(int x, int y, std::uint8_t index) {
  // Each axis is tested separately because Offset only computes y * m_size + x: at size 16, (16,
  // 0) would otherwise colour (0, 1).
  if (x < 0 || y < 0 || x >= m_size || y >= m_size) return;
  m_pixels[Offset(x, y)] = index;
  m_opaque[Offset(x, y)] = 1;
}

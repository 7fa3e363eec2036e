// A square indexed-colour picture with its transparency mask.
#include "tools/icon/indexed_image.h"

IndexedImage::IndexedImage(int size)
    : size_(size),
      pixels_(static_cast<std::size_t>(size * size), 0),
      opaque_(static_cast<std::size_t>(size * size), 0) {}

void IndexedImage::Plot(int x, int y, std::uint8_t index) {
  if (x < 0 || y < 0 || x >= size_ || y >= size_) return;
  pixels_[Offset(x, y)] = index;
  opaque_[Offset(x, y)] = 1;
}

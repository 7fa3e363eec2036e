// A square indexed-colour picture with a transparency mask: what one icon image holds.
#pragma once

#include <cstdint>
#include <vector>

class IndexedImage {
 public:
  // A size x size picture, every pixel transparent (index 0, black).
  explicit IndexedImage(int size);

  int Size() const { return size_; }

  // Colours pixel (x, y) with a palette entry and makes it opaque; outside is ignored.
  void Plot(int x, int y, std::uint8_t index);

  // Palette entry of pixel (x, y), rows counted from the top.
  std::uint8_t IndexAt(int x, int y) const { return pixels_[Offset(x, y)]; }

  // True where pixel (x, y) is drawn, false where the background shows through.
  bool OpaqueAt(int x, int y) const { return opaque_[Offset(x, y)] != 0; }

 private:
  int Offset(int x, int y) const { return y * size_ + x; }

  int size_;                         // width and height in pixels
  std::vector<std::uint8_t> pixels_; // palette entry per pixel, rows top-down
  std::vector<std::uint8_t> opaque_; // 1 where drawn, 0 where transparent
};

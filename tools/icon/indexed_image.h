// A square indexed-colour picture with a transparency mask: what one icon image holds.
#pragma once

#include <cstdint>
#include <vector>

class IndexedImage {
 public:
  // A size x size picture, every pixel transparent (index 0, black).
  explicit IndexedImage(int size);

  int Size() const { return m_size; }

  // Colours pixel (x, y) with a palette entry and makes it opaque; outside is ignored.
  void Plot(int x, int y, std::uint8_t index);

  // Palette entry of pixel (x, y), rows counted from the top.
  std::uint8_t IndexAt(int x, int y) const { return m_pixels[Offset(x, y)]; }

  // True where pixel (x, y) is drawn, false where the background shows through.
  bool OpaqueAt(int x, int y) const { return m_opaque[Offset(x, y)] != 0; }

 private:
  int Offset(int x, int y) const { return y * m_size + x; }

  int m_size;                         // width and height in pixels
  std::vector<std::uint8_t> m_pixels; // palette entry per pixel, rows top-down
  std::vector<std::uint8_t> m_opaque; // 1 where drawn, 0 where transparent
};

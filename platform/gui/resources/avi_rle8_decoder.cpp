// RLE8 frame decoding with every code checked against the frame and the data.
#include "platform/gui/resources/avi_rle8_decoder.h"

namespace {

// The pen of the decoder: bounds-checked writes into the frame, rows counted bottom-up.
class Rle8Pen {
 public:
  Rle8Pen(int width, int height, int colours, std::uint8_t* pixels)
      : m_width(width), m_height(height), m_colours(colours), m_pixels(pixels) {}

  // Writes `n` pixels from `next()`; false when they leave the row or a colour is bad.
  template <typename Next>
  bool Put(int n, Next next) {
    if (m_y >= m_height || n > m_width - m_x) return false;
    std::uint8_t* row = m_pixels + std::size_t(m_height - 1 - m_y) * std::size_t(m_width);
    for (int i = 0; i < n; ++i) {
      std::uint8_t c = next();
      if (c >= m_colours) return false;
      row[m_x + i] = c;
    }
    m_x += n;
    return true;
  }
  // To the start of the next row up; false when the pen is already above the frame.
  bool EndOfLine() {
    if (m_y >= m_height) return false;
    m_x = 0;
    ++m_y;
    return true;
  }
  // Moves right and up; false when the pen would leave the frame.
  bool Move(int dx, int dy) {
    if (dx > m_width - m_x || dy > m_height - m_y) return false;
    m_x += dx;
    m_y += dy;
    return true;
  }

 private:
  int m_width;              // pixels per row
  int m_height;             // rows
  int m_colours;            // colours in the palette
  std::uint8_t* m_pixels;   // the frame, top row first
  int m_x = 0;              // column of the next pixel
  int m_y = 0;              // row of the next pixel, 0 the bottom row
};

}  // namespace

bool DecodeRle8Frame(const std::uint8_t* codes, std::size_t size, int width, int height,
                     int colours, std::uint8_t* pixels) {
  Rle8Pen pen(width, height, colours, pixels);
  std::size_t at = 0;
  while (at < size) {
    if (size - at < 2) return false;  // half a code
    const int first = codes[at];
    const int second = codes[at + 1];
    at += 2;
    if (first > 0) {
      // encoded run
      if (!pen.Put(first, [&] { return std::uint8_t(second); })) return false;
      continue;
    }
    switch (second) {
      case 0:
        if (!pen.EndOfLine()) return false;
        break;
      case 1:
        return true;
      case 2:
        if (size - at < 2) return false;
        if (!pen.Move(codes[at], codes[at + 1])) return false;
        at += 2;
        break;
      default: {
        // absolute block, padded to an even length
        const std::size_t padded = std::size_t(second) + (second & 1);
        if (size - at < padded) return false;
        const std::uint8_t* src = codes + at;
        if (!pen.Put(second, [&] { return *src++; })) return false;
        at += padded;
        break;
      }
    }
  }
  return true;  // data ended without an end-of-bitmap code: the rest stays as it was
}

// RLE8 frame decoding with every code checked against the frame and the data.
#include "platform/gui/resources/avi_rle8_decoder.h"

namespace {

// The pen of the decoder: bounds-checked writes into the frame, rows counted bottom-up.
class Rle8Pen {
 public:
  Rle8Pen(int width, int height, int colours, std::uint8_t* pixels)
      : width_(width), height_(height), colours_(colours), pixels_(pixels) {}

  // Writes `n` pixels from `next()`; false when they leave the row or a colour is bad.
  template <typename Next>
  bool Put(int n, Next next) {
    if (y_ >= height_ || n > width_ - x_) return false;
    std::uint8_t* row = pixels_ + std::size_t(height_ - 1 - y_) * std::size_t(width_);
    for (int i = 0; i < n; ++i) {
      std::uint8_t c = next();
      if (c >= colours_) return false;
      row[x_ + i] = c;
    }
    x_ += n;
    return true;
  }
  // To the start of the next row up; false when the pen is already above the frame.
  bool EndOfLine() {
    if (y_ >= height_) return false;
    x_ = 0;
    ++y_;
    return true;
  }
  // Moves right and up; false when the pen would leave the frame.
  bool Move(int dx, int dy) {
    if (dx > width_ - x_ || dy > height_ - y_) return false;
    x_ += dx;
    y_ += dy;
    return true;
  }

 private:
  int width_;              // pixels per row
  int height_;             // rows
  int colours_;            // colours in the palette
  std::uint8_t* pixels_;   // the frame, top row first
  int x_ = 0;              // column of the next pixel
  int y_ = 0;              // row of the next pixel, 0 the bottom row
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

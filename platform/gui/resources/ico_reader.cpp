// Reading ICO file bytes into images, entry by entry (BMP with its mask, or PNG).
#include "platform/gui/resources/ico_reader.h"

#include <algorithm>
#include <cstdint>

namespace {

// Bounds-checked little-endian reads over one byte range.
struct Bytes {
  const unsigned char* m_data;  // first byte
  std::size_t m_size;           // number of bytes

  // The count is compared with the bytes left after offset rather than added to it, so a huge
  // offset or length from the file cannot wrap around and pass. The readers below do no checking
  // themselves, so callers must call this first.
  bool Has(std::size_t offset, std::size_t count) const {
    return offset <= m_size && count <= m_size - offset;
  }
  std::uint32_t U8(std::size_t at) const { return m_data[at]; }
  std::uint32_t U16(std::size_t at) const { return U8(at) | (U8(at + 1) << 8); }
  std::uint32_t U32(std::size_t at) const { return U16(at) | (U16(at + 2) << 16); }
};

constexpr std::size_t kDirSize = 6;     // ICONDIR
constexpr std::size_t kEntrySize = 16;  // ICONDIRENTRY
constexpr std::size_t kInfoSize = 40;   // BITMAPINFOHEADER

// Bytes per row, rounded up to whole 32-bit units: 33 pixels at 1 bit give (33 + 31) / 32 = 2
// units, so 8 bytes.
std::size_t Stride(std::size_t width, std::size_t bpp) { return ((width * bpp + 31) / 32) * 4; }

// The colour index or colour of pixel x in one XOR row.
QRgb PixelOf(const Bytes& b, std::size_t row, std::size_t x, std::size_t bpp,
             const std::vector<QRgb>& palette) {
  // An index past the palette's end gives black instead of reading outside the vector.
  auto indexed = [&](std::uint32_t i) { return i < palette.size() ? palette[i] : qRgb(0, 0, 0); };
  switch (bpp) {
    // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 and shifts it right by 5.
    case 1: return indexed((b.U8(row + x / 8) >> (7 - x % 8)) & 1);
    case 4: return indexed((b.U8(row + x / 2) >> (x % 2 ? 0 : 4)) & 0xF);
    case 8: return indexed(b.U8(row + x));
    case 24: return qRgb(int(b.U8(row + 3 * x + 2)), int(b.U8(row + 3 * x + 1)), int(b.U8(row + 3 * x)));
    default: {
      std::uint32_t v = b.U32(row + 4 * x);
      return qRgba(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), int(v >> 24));
    }
  }
}

// One BMP entry: header, palette, XOR rows, AND mask rows (both bottom-up).
QImage ReadDib(const Bytes& b) {
  if (!b.Has(0, kInfoSize) || b.U32(0) < kInfoSize) return QImage();
  std::int32_t width = std::int32_t(b.U32(4));
  std::int32_t height2 = std::int32_t(b.U32(8));
  std::size_t bpp = b.U16(14);
  // The stored height counts the XOR and AND rows together, so 512 here means an image 256 high.
  // Negative heights and compressed data are refused.
  if (width <= 0 || width > 256 || height2 <= 0 || height2 > 512 || b.U32(16) != 0) return QImage();
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return QImage();
  std::size_t w = std::size_t(width), h = std::size_t(height2) / 2;
  // A stored count of 0 means the full palette for the depth, such as 16 colours at 4 bits.
  std::size_t colours = bpp <= 8 ? (b.U32(32) ? b.U32(32) : (1u << bpp)) : 0;
  if (colours > 256) return QImage();
  std::size_t paletteAt = b.U32(0);
  std::size_t xorAt = paletteAt + 4 * colours;
  std::size_t xorStride = Stride(w, bpp), andStride = Stride(w, 1);
  std::size_t andAt = xorAt + xorStride * h;
  // The palette lies before xorAt, so this one check also covers the palette reads below.
  if (!b.Has(xorAt, xorStride * h)) return QImage();
  // A missing or cut-off mask does not reject the entry; its pixels then count as unmasked.
  bool hasMask = b.Has(andAt, andStride * h);
  std::vector<QRgb> palette;
  for (std::size_t i = 0; i < colours; ++i) {
    std::size_t at = paletteAt + 4 * i;
    palette.push_back(qRgb(int(b.U8(at + 2)), int(b.U8(at + 1)), int(b.U8(at))));
  }
  QImage image(int(w), int(h), QImage::Format_ARGB32);
  bool anyAlpha = false;
  for (std::size_t y = 0; y < h; ++y) {
    // Rows are stored bottom-up: with h = 32, y = 0 reads stored row 31.
    std::size_t row = xorAt + (h - 1 - y) * xorStride;
    std::size_t maskRow = andAt + (h - 1 - y) * andStride;
    for (std::size_t x = 0; x < w; ++x) {
      QRgb pixel = PixelOf(b, row, x, bpp, palette);
      if (bpp == 32) {
        // Alpha is kept as read for now; whether it means anything is known only after every pixel
        // has been seen.
        anyAlpha = anyAlpha || qAlpha(pixel) != 0;
      } else {
        bool clear = hasMask && ((b.U8(maskRow + x / 8) >> (7 - x % 8)) & 1);
        pixel = clear ? qRgba(0, 0, 0, 0) : (pixel | 0xFF000000u);
      }
      image.setPixel(int(x), int(y), pixel);
    }
  }
  // With every alpha at 0 the image would be wholly invisible, so a second pass makes each pixel
  // opaque unless its mask bit is set.
  if (bpp == 32 && !anyAlpha) {  // no alpha channel: the mask decides
    for (std::size_t y = 0; y < h; ++y) {
      std::size_t maskRow = andAt + (h - 1 - y) * andStride;
      for (std::size_t x = 0; x < w; ++x) {
        bool clear = hasMask && ((b.U8(maskRow + x / 8) >> (7 - x % 8)) & 1);
        QRgb p = image.pixel(int(x), int(y));
        image.setPixel(int(x), int(y), clear ? qRgba(0, 0, 0, 0) : (p | 0xFF000000u));
      }
    }
  }
  return image;
}

}  // namespace

std::vector<QImage> ReadIcoImages(const unsigned char* bytes, std::size_t size) {
  std::vector<QImage> images;
  Bytes file{bytes, size};
  if (!bytes || !file.Has(0, kDirSize) || file.U16(0) != 0 || file.U16(2) != 1) return images;
  std::size_t count = file.U16(4);
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t entry = kDirSize + i * kEntrySize;
    // Later entries lie further on, so none of them can fit either; images already read are kept.
    if (!file.Has(entry, kEntrySize)) break;
    std::size_t length = file.U32(entry + 8), offset = file.U32(entry + 12);
    // One bad entry is skipped without losing the others. The minimum of 8 bytes keeps the
    // signature comparison below inside the entry.
    if (!file.Has(offset, length) || length < 8) continue;
    Bytes image{bytes + offset, length};
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool png = std::equal(kPng, kPng + 8, image.m_data);
    QImage decoded = png ? QImage::fromData(image.m_data, int(length), "PNG") : ReadDib(image);
    // Both decoders report failure as a null image, which is dropped here, so the result can be
    // shorter than the directory's count.
    if (!decoded.isNull()) images.push_back(decoded.convertToFormat(QImage::Format_ARGB32));
  }
  return images;
}

// Encoding icon images as one .ico file in the classic bitmap layout.
#include "tools/icon/ico_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kDirSize = 6;         // ICONDIR
constexpr std::uint32_t kEntrySize = 16;      // ICONDIRENTRY
constexpr std::uint32_t kInfoHeaderSize = 40; // BITMAPINFOHEADER
constexpr std::uint32_t kPaletteSize = 256 * 4;

void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFFu);
  Put16(out, value >> 16);
}

// Bytes per row of bits-per-pixel pixels, padded to a 4-byte boundary.
std::uint32_t RowBytes(int size, int bits) {
  return (static_cast<std::uint32_t>(size * bits) + 31) / 32 * 4;
}

// Bytes of one image's resource: header, palette, colour rows and mask rows.
std::uint32_t ImageBytes(const IndexedImage& image) {
  auto rows = static_cast<std::uint32_t>(image.Size());
  return kInfoHeaderSize + kPaletteSize + rows * RowBytes(image.Size(), 8) +
         rows * RowBytes(image.Size(), 1);
}

void PutInfoHeader(Bytes& out, const IndexedImage& image) {
  auto size = static_cast<std::uint32_t>(image.Size());
  Put32(out, kInfoHeaderSize);  // biSize
  Put32(out, size);             // biWidth
  Put32(out, 2 * size);         // biHeight: colour rows plus mask rows
  Put16(out, 1);                // biPlanes
  Put16(out, 8);                // biBitCount
  Put32(out, 0);                // biCompression: BI_RGB
  Put32(out, ImageBytes(image) - kInfoHeaderSize - kPaletteSize);  // biSizeImage
  Put32(out, 0);                // biXPelsPerMeter
  Put32(out, 0);                // biYPelsPerMeter
  Put32(out, 0);                // biClrUsed: all 256
  Put32(out, 0);                // biClrImportant: all
}

void PutPalette(Bytes& out, const std::array<Rgb, 256>& palette) {
  for (const Rgb& c : palette) out.insert(out.end(), {c.b, c.g, c.r, 0});
}

// Colour rows, bottom-up; transparent pixels carry index 0 (black) so they leave the
// background unchanged when the colour rows are combined with it.
void PutColourRows(Bytes& out, const IndexedImage& image) {
  for (int y = image.Size() - 1; y >= 0; --y) {
    std::size_t rowStart = out.size();
    for (int x = 0; x < image.Size(); ++x)
      out.push_back(image.OpaqueAt(x, y) ? image.IndexAt(x, y) : 0);
    out.resize(rowStart + RowBytes(image.Size(), 8), 0);
  }
}

// Mask rows, bottom-up, most significant bit first; 1 marks a transparent pixel.
void PutMaskRows(Bytes& out, const IndexedImage& image) {
  for (int y = image.Size() - 1; y >= 0; --y) {
    Bytes row(RowBytes(image.Size(), 1), 0);
    for (int x = 0; x < image.Size(); ++x)
      if (!image.OpaqueAt(x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeIco(const std::vector<const IndexedImage*>& images,
                                    const std::array<Rgb, 256>& palette) {
  Bytes out;
  auto count = static_cast<std::uint32_t>(images.size());
  // directory
  Put16(out, 0);      // reserved
  Put16(out, 1);      // type: icon
  Put16(out, count);  // images
  std::uint32_t offset = kDirSize + kEntrySize * count;
  for (const IndexedImage* image : images) {
    out.push_back(static_cast<std::uint8_t>(image->Size()));  // width (256 would be 0)
    out.push_back(static_cast<std::uint8_t>(image->Size()));  // height
    out.push_back(0);   // colours: 0 means 256
    out.push_back(0);   // reserved
    Put16(out, 1);      // planes
    Put16(out, 8);      // bits per pixel
    Put32(out, ImageBytes(*image));
    Put32(out, offset);
    offset += ImageBytes(*image);
  }
  // images
  for (const IndexedImage* image : images) {
    PutInfoHeader(out, *image);
    PutPalette(out, palette);
    PutColourRows(out, *image);
    PutMaskRows(out, *image);
  }
  return out;
}

// ICO file bytes for tests and the demo, built from one colour.
#include "ico_builder.h"

#include <cstddef>

namespace {

// Writes an icon file into a byte vector, low byte first. Dib turns one image description into a
// palette image followed by its mask, and BuildIco puts the file header and the directory in front
// of the finished images. The images are built first because the directory states their sizes and
// offsets.
void Put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One DIB entry: header, 256-colour palette (index 1 = fill), XOR rows, AND rows.
std::vector<unsigned char> Dib(const IcoImageSpec& image) {
  std::vector<unsigned char> dib;
  unsigned n = unsigned(image.size);
  // Rows are padded to whole 32-bit units. At 8 bits per pixel a 17-pixel row takes 20 bytes; at 1
  // bit per pixel a 16-pixel row takes 4.
  unsigned xorStride = ((n * 8 + 31) / 32) * 4, andStride = ((n + 31) / 32) * 4;
  Put32(dib, 40);
  Put32(dib, n);
  // The height counts the colour rows and the mask rows together, so it is twice the image's.
  Put32(dib, 2 * n);
  Put16(dib, 1);
  Put16(dib, 8);
  Put32(dib, 0);
  Put32(dib, (xorStride + andStride) * n);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 256);
  Put32(dib, 0);
  for (unsigned i = 0; i < 256; ++i) {
    bool fill = i == 1;
    // Palette entries are stored as blue, green, red and a zero byte.
    dib.push_back(fill ? image.blue : 0);
    dib.push_back(fill ? image.green : 0);
    dib.push_back(fill ? image.red : 0);
    dib.push_back(0);
  }
  for (unsigned row = 0; row < n; ++row) {  // bottom-up: row 0 is the bottom
    for (unsigned x = 0; x < xorStride; ++x) dib.push_back(x < n ? 1 : 0);
  }
  for (unsigned row = 0; row < n; ++row) {
    for (unsigned x = 0; x < andStride; ++x) {
      // Rows run bottom-up, so the last one written is the top. 0x80 is the leftmost pixel's bit,
      // and a set mask bit means transparent.
      bool topLeft = row == n - 1 && x == 0;
      dib.push_back(topLeft ? 0x80 : 0);
    }
  }
  return dib;
}

}  // namespace

std::vector<unsigned char> BuildIco(const std::vector<IcoImageSpec>& images) {
  std::vector<unsigned char> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, unsigned(images.size()));
  std::vector<std::vector<unsigned char>> dibs;
  for (const IcoImageSpec& image : images) dibs.push_back(Dib(image));
  // The image data starts after the 6-byte header and 16 bytes per entry. With a 16 and a 32 pixel
  // image the first offset is 38; the first image has 40 + 1024 + 320 = 1384 bytes, so the second
  // starts at 1422.
  unsigned offset = unsigned(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    // A size of 256 becomes 0 here, which is how the format writes it.
    out.push_back(static_cast<unsigned char>(images[i].size & 0xFF));
    out.push_back(static_cast<unsigned char>(images[i].size & 0xFF));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, unsigned(dibs[i].size()));
    Put32(out, offset);
    offset += unsigned(dibs[i].size());
  }
  for (const auto& dib : dibs) out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// Encoding one icon image as an uncompressed RGBA PNG file.
#include "tools/icon/png_writer.h"

#include <algorithm>
#include <iterator>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kStoredBlockMax = 65535;  // longest zlib stored block

void PutBig32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// CRC-32 (polynomial 0xEDB88320) as PNG chunks carry it.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// Adler-32 as a zlib stream ends with it.
std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

// A zlib stream holding data in stored blocks.
Bytes ZlibStored(const Bytes& data) {
  Bytes out = {0x78, 0x01};  // deflate, 32K window, no dictionary, fastest level
  std::size_t pos = 0;
  do {
    std::size_t length = std::min(kStoredBlockMax, data.size() - pos);
    bool last = pos + length == data.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00
    auto len = static_cast<std::uint16_t>(length);
    auto nlen = static_cast<std::uint16_t>(~len);
    out.insert(out.end(), {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                           static_cast<std::uint8_t>(nlen), static_cast<std::uint8_t>(nlen >> 8)});
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
               data.begin() + static_cast<std::ptrdiff_t>(pos + length));
    pos += length;
  } while (pos < data.size());
  PutBig32(out, Adler32(data));
  return out;
}

// One chunk: length, type, data, CRC over type and data.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// Filter-less scanlines of RGBA pixels.
Bytes Scanlines(const RgbaImage& image) {
  Bytes raw;
  for (int y = 0; y < image.Size(); ++y) {
    raw.push_back(0);  // filter type None
    for (int x = 0; x < image.Size(); ++x) raw.insert(raw.end(), image.At(x, y), image.At(x, y) + 4);
  }
  return raw;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
  Bytes out(std::begin(kSignature), std::end(kSignature));
  // header
  Bytes header;
  PutBig32(header, static_cast<std::uint32_t>(image.Size()));  // width
  PutBig32(header, static_cast<std::uint32_t>(image.Size()));  // height
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter 0, no interlace
  PutChunk(out, "IHDR", header);
  // pixels
  PutChunk(out, "IDAT", ZlibStored(Scanlines(image)));
  PutChunk(out, "IEND", {});
  return out;
}

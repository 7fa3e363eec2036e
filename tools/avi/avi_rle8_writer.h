// Tooling, not part of the program: writes RIFF AVI files with one 8-bit BI_RLE8 video
// stream and its palette, and encodes 8-bit frames as RLE8 key or delta frames.
//
// File layout written (sizes little-endian, chunks padded to even length):
//
//   RIFF 'AVI '
//     LIST 'hdrl'
//       'avih'  main header: us per frame, frame count, stream count, frame size
//       LIST 'strl'           one per stream ('vids'; a test may ask for a second one)
//         'strh'  stream header: 'vids' 'mrle', scale = us per frame, rate = 1,000,000
//         'strf'  BITMAPINFOHEADER (8 bpp, BI_RLE8) + palette of RGBQUADs
//     JUNK      pads the header to 2,048 bytes
//     LIST 'movi'
//       '00dc'  one chunk per frame, RLE8 codes as given
//     'idx1'    one entry per frame, offsets from the 'movi' type
#pragma once

#include <cstdint>
#include <vector>

namespace avi_tool {

using Bytes = std::vector<std::uint8_t>;  // a byte buffer

// One palette colour.
struct Colour {
  std::uint8_t r;  // red 0..255
  std::uint8_t g;  // green 0..255
  std::uint8_t b;  // blue 0..255
};

// What goes into one file.
struct Rle8Clip {
  int width = 0;                  // frame width in pixels
  int height = 0;                 // frame height in pixels
  std::uint32_t usPerFrame = 0;   // microseconds each frame shows
  std::vector<Colour> palette;    // the frames' colours, index order
  std::vector<Bytes> frames;      // RLE8 code bytes of each frame, written unchanged
  bool secondStream = false;      // also write a second stream list (for reader tests)
};

// A frame of palette indices, top row first, width * height bytes.
struct IndexedFrame {
  int width = 0;       // pixels per row
  int height = 0;      // rows
  Bytes pixels;        // palette index of each pixel, rows top to bottom
};

// RLE8 codes that draw `frame` whole (bottom row first, as the format stores it).
Bytes EncodeRle8Key(const IndexedFrame& frame);

// RLE8 codes that turn `previous` into `current` (same size), skipping unchanged pixels
// with delta codes; a frame without change is the end-of-bitmap code alone.
Bytes EncodeRle8Delta(const IndexedFrame& previous, const IndexedFrame& current);

// The whole AVI file for `clip`.
Bytes WriteAvi(const Rle8Clip& clip);

}  // namespace avi_tool

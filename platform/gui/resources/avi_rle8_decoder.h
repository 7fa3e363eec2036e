// Decoding of one BI_RLE8 frame onto the pixels of the frame before it.
#pragma once

#include <cstddef>
#include <cstdint>

// Applies the RLE8 codes `codes` (`size` bytes) to `pixels`, width * height palette
// indices with the top row first, which hold the previous frame (delta codes and an
// early end of bitmap leave pixels as they were). Codes:
//   n c      (n >= 1)  n pixels of colour c
//   0 0                end of line: to the start of the next row up
//   0 1                end of bitmap
//   0 2 dx dy          move right dx and up dy
//   0 n ...  (n >= 3)  n literal pixels, padded to an even count
// Returns false, with `pixels` partly written, when a code runs past the frame or past
// the data, or a colour is not below `colours`. Nothing is read outside `codes`.
bool DecodeRle8Frame(const std::uint8_t* codes, std::size_t size, int width, int height,
                     int colours, std::uint8_t* pixels);

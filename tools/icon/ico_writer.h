// Encodes icon images as one icon group file (.ico) in the classic bitmap layout.
//
//   ICONDIR        reserved 0, type 1, image count
//   ICONDIRENTRY   per image: width, height, colours (0 = 256), planes, bits, size, offset
//   per image:     BITMAPINFOHEADER (height doubled: colour rows and mask rows)
//                  palette, 256 x {blue, green, red, 0}
//                  colour rows, bottom-up, one byte per pixel, padded to 4 bytes
//                  mask rows, bottom-up, one bit per pixel (1 = transparent), padded to 4 bytes
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/icon/indexed_image.h"
#include "tools/icon/palette.h"

// The bytes of an .ico file holding images in the order given, 8 bits per pixel each.
std::vector<std::uint8_t> EncodeIco(const std::vector<const IndexedImage*>& images,
                                    const std::array<Rgb, 256>& palette);

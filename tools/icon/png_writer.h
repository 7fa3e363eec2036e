// Encodes one icon image as an RGBA PNG file: the form desktop icon themes take.
//
// The pixel data goes into zlib "stored" blocks (no compression), so the encoder needs no
// library and its output depends on nothing but the picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/icon/indexed_image.h"
#include "tools/icon/palette.h"

// The bytes of a PNG file showing image: palette colours, alpha 0 where it is transparent.
std::vector<std::uint8_t> EncodePng(const IndexedImage& image,
                                    const std::array<Rgb, 256>& palette);

// Encodes one icon image as an RGBA PNG file: the form desktop icon themes take.
//
// The pixel data goes into zlib "stored" blocks (no compression), so the encoder needs no
// library and its output depends on nothing but the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/icon/rgba_image.h"

// The bytes of a PNG file showing image, 8 bits per channel with straight alpha.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

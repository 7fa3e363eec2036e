// Reading ICO file bytes into images: every entry, BMP (1, 4, 8, 24, 32 bits per pixel,
// with its transparency mask) or PNG.
//
// Rules of use:
//   - Never reads outside the given bytes; an entry that does not fit or cannot be read
//     is left out. The result may be empty.
#pragma once

#include <QImage>
#include <cstddef>
#include <vector>

std::vector<QImage> ReadIcoImages(const unsigned char* bytes, std::size_t size);

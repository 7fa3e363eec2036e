// Builds ICO file bytes for tests and the demo: 8 bits per pixel images with a palette
// and a transparency mask, filled with one colour, the top-left pixel transparent.
#pragma once

#include <cstdint>
#include <vector>

struct IcoImageSpec {
  int size;            // width and height in pixels
  std::uint8_t red;    // fill colour
  std::uint8_t green;
  std::uint8_t blue;
};

std::vector<unsigned char> BuildIco(const std::vector<IcoImageSpec>& images);

// The 256-entry colour table every icon image shares, and names for the entries the art uses.
#pragma once

#include <array>
#include <cstdint>

// One palette colour, components 0 to 255.
struct Rgb {
  std::uint8_t r;  // red
  std::uint8_t g;  // green
  std::uint8_t b;  // blue
};

// The table: entries 0-15 the classic sixteen colours, 16-231 a 6x6x6 colour cube,
// 232-255 a grey ramp. Entry 0 is black, which transparent pixels must carry.
const std::array<Rgb, 256>& IconPalette();

// Entry of the colour cube with levels 0-5 for red, green and blue.
constexpr std::uint8_t CubeIndex(int r, int g, int b) {
  return static_cast<std::uint8_t>(16 + 36 * r + 6 * g + b);
}

// Palette entries the pictures are drawn with.
namespace ink {
constexpr std::uint8_t kBlack     = 0;                  // transparent pixels, outlines
constexpr std::uint8_t kDarkRed   = 1;                  // the cross's outline
constexpr std::uint8_t kSilver    = 7;                  // the page, the small icon's field
constexpr std::uint8_t kGrey      = 8;                  // page edges, page lines
constexpr std::uint8_t kRed       = 9;                  // the cross
constexpr std::uint8_t kYellow    = 11;                 // text lines
constexpr std::uint8_t kWhite     = 15;                 // the lens highlight
constexpr std::uint8_t kNavy      = CubeIndex(0, 0, 2); // the field's edge
constexpr std::uint8_t kBlue      = CubeIndex(0, 1, 4); // the text field
constexpr std::uint8_t kLensBlue  = CubeIndex(1, 3, 5); // the field seen through the lens
constexpr std::uint8_t kLensGrey  = CubeIndex(4, 5, 5); // the small icon's lens
constexpr std::uint8_t kRim       = 236;                // the glass's rim (dark grey)
constexpr std::uint8_t kHandle    = CubeIndex(2, 1, 0); // the glass's handle (brown)
constexpr std::uint8_t kHandleLit = CubeIndex(4, 2, 1); // the handle's lit side
}  // namespace ink

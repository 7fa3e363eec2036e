// The 256-entry colour table every icon image shares.
#include "tools/icon/palette.h"

namespace {

// The classic sixteen colours, in their customary order.
constexpr Rgb kClassic[16] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},  // black maroon green olive
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, // navy purple teal silver
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},  // grey red lime yellow
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}, // blue fuchsia aqua white
};

std::array<Rgb, 256> BuildPalette() {
  std::array<Rgb, 256> table{};
  for (int i = 0; i < 16; ++i) table[i] = kClassic[i];
  // colour cube
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        table[CubeIndex(r, g, b)] = {static_cast<std::uint8_t>(51 * r),
                                     static_cast<std::uint8_t>(51 * g),
                                     static_cast<std::uint8_t>(51 * b)};
  // grey ramp
  for (int i = 0; i < 24; ++i) {
    auto level = static_cast<std::uint8_t>(8 + 10 * i);
    table[232 + i] = {level, level, level};
  }
  return table;
}

}  // namespace

const std::array<Rgb, 256>& IconPalette() {
  static const std::array<Rgb, 256> table = BuildPalette();
  return table;
}

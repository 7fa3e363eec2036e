// The committed icon group parses back in the classic layout, and its pictures show what
// they should in the colours they should.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "res_test_files.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t Le16(const Bytes& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }
std::uint32_t Le32(const Bytes& b, std::size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

// One parsed image of the group.
struct IcoImage {
  int size = 0;                     // width and height
  std::vector<std::uint32_t> rgb;   // 0xRRGGBB per pixel, rows top-down
  std::vector<bool> transparent;    // mask bit per pixel, rows top-down
};

// What one directory entry and its image must hold.
struct ExpectedImage {
  int size;                   // width and height in pixels
  std::uint32_t bytes;        // header + palette + colour rows + mask rows
};

constexpr ExpectedImage kExpected[] = {
    {16, 40 + 1024 + 16 * 16 + 16 * 4},  // colour rows 16 bytes, mask rows padded to 4
    {32, 40 + 1024 + 32 * 32 + 32 * 4},  // colour rows 32 bytes, mask rows 4
};

class IcoFileTest : public testing::Test {
 protected:
  void SetUp() override {
    m_ico = ReadFileBytes(TOLVANE_SOURCE_DIR "/res/tolvane.ico");
    ASSERT_GE(m_ico.size(), 6u);
  }

  // Decodes the image at offset (after its entry has been checked).
  IcoImage Decode(std::size_t at, int size) {
    IcoImage image;
    image.size = size;
    std::size_t palette = at + 40, colours = palette + 1024;
    std::size_t mask = colours + static_cast<std::size_t>(size * size);
    for (int y = 0; y < size; ++y) {
      int row = size - 1 - y;  // stored bottom-up
      for (int x = 0; x < size; ++x) {
        std::size_t pixel = colours + static_cast<std::size_t>(row * size + x);
        std::size_t entry = palette + 4 * m_ico.at(pixel);
        image.rgb.push_back(m_ico.at(entry + 2) << 16 | m_ico.at(entry + 1) << 8 | m_ico.at(entry));
        image.transparent.push_back(m_ico.at(mask + static_cast<std::size_t>(row * 4 + x / 8)) &
                                    (0x80 >> (x % 8)));
      }
    }
    return image;
  }

  Bytes m_ico;  // the committed file
};

TEST_F(IcoFileTest, DirectoryAndHeadersDescribeTwo8BitImagesThatFillTheFile) {
  EXPECT_EQ(Le16(m_ico, 0), 0u);  // reserved
  EXPECT_EQ(Le16(m_ico, 2), 1u);  // icon
  ASSERT_EQ(Le16(m_ico, 4), 2u);  // images
  std::uint32_t next = 6 + 2 * 16;
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(kExpected[i].size);
    std::size_t entry = 6 + 16 * i;
    EXPECT_EQ(m_ico[entry + 0], kExpected[i].size);  // width
    EXPECT_EQ(m_ico[entry + 1], kExpected[i].size);  // height
    EXPECT_EQ(m_ico[entry + 2], 0);                  // colours: 0 means 256
    EXPECT_EQ(m_ico[entry + 3], 0);                  // reserved
    EXPECT_EQ(Le16(m_ico, entry + 4), 1u);           // planes
    EXPECT_EQ(Le16(m_ico, entry + 6), 8u);           // bits per pixel
    EXPECT_EQ(Le32(m_ico, entry + 8), kExpected[i].bytes);
    ASSERT_EQ(Le32(m_ico, entry + 12), next);        // images follow each other, no gaps
    // bitmap header
    std::size_t at = next;
    EXPECT_EQ(Le32(m_ico, at + 0), 40u);                                   // biSize
    EXPECT_EQ(Le32(m_ico, at + 4), std::uint32_t(kExpected[i].size));      // biWidth
    EXPECT_EQ(Le32(m_ico, at + 8), std::uint32_t(2 * kExpected[i].size));  // biHeight doubled
    EXPECT_EQ(Le16(m_ico, at + 12), 1u);                                   // biPlanes
    EXPECT_EQ(Le16(m_ico, at + 14), 8u);                                   // biBitCount
    EXPECT_EQ(Le32(m_ico, at + 16), 0u);                                   // BI_RGB
    std::uint32_t used = Le32(m_ico, at + 32);
    EXPECT_TRUE(used == 0 || used == 256) << used;                        // 256 colours
    next += kExpected[i].bytes;
  }
  EXPECT_EQ(m_ico.size(), next);
}

TEST_F(IcoFileTest, TransparentPixelsAreBlackSoTheyLeaveTheBackgroundAlone) {
  for (std::size_t i = 0; i < 2; ++i) {
    IcoImage image = Decode(Le32(m_ico, 6 + 16 * i + 12), kExpected[i].size);
    int clear = 0;
    for (std::size_t p = 0; p < image.rgb.size(); ++p)
      if (image.transparent[p]) {
        ++clear;
        EXPECT_EQ(image.rgb[p], 0u) << "image " << image.size << " pixel " << p;
      }
    // both pictures have a shaped outline: some pixels clear, most drawn
    EXPECT_GT(clear, 0) << image.size;
    EXPECT_LT(clear, image.size * image.size / 2) << image.size;
  }
}

// Rough colour classes, enough to tell the pictures' parts apart.
enum class Hue { kBlue, kYellow, kRed, kGrey, kOther };

Hue Classify(std::uint32_t rgb) {
  int r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  if (r > 200 && g > 200 && b < 80) return Hue::kYellow;
  if (r > 200 && g < 60 && b < 60) return Hue::kRed;
  if (b > 150 && r < 60 && g < 120) return Hue::kBlue;
  if (r == g && g == b && r >= 100 && r <= 220) return Hue::kGrey;
  return Hue::kOther;
}

TEST_F(IcoFileTest, LargeShowsTextFieldPageAndCrossSmallShowsCrossOnGrey) {
  struct Row {
    int image;           // index in the group
    Hue hue;             // colour class
    int minimum;         // fewest opaque pixels of it
    int maximum;         // most opaque pixels of it
  };
  const Row rows[] = {
      {1, Hue::kBlue, 80, 1024},   // the field
      {1, Hue::kYellow, 40, 1024}, // the text lines, on the field and in the lens
      {1, Hue::kRed, 15, 1024},    // the cross
      {1, Hue::kGrey, 20, 1024},   // the page
      {0, Hue::kGrey, 60, 256},    // the field
      {0, Hue::kRed, 8, 256},      // the cross
      {0, Hue::kBlue, 0, 0},       // no blue field on the small one
      {0, Hue::kYellow, 0, 0},     // nor text
  };
  IcoImage images[2] = {Decode(Le32(m_ico, 6 + 12), 16), Decode(Le32(m_ico, 6 + 16 + 12), 32)};
  for (const Row& row : rows) {
    const IcoImage& image = images[row.image];
    int count = 0;
    for (std::size_t p = 0; p < image.rgb.size(); ++p)
      if (!image.transparent[p] && Classify(image.rgb[p]) == row.hue) ++count;
    EXPECT_GE(count, row.minimum) << image.size << " hue " << int(row.hue);
    EXPECT_LE(count, row.maximum) << image.size << " hue " << int(row.hue);
  }
}

}  // namespace

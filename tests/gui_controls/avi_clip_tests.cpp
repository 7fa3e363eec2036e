// The clip reader: the committed clip decoded back to its frames, writer round trips, and
// every malformed case refused without a byte read past the data.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "platform/gui/resources/avi_clip.h"
#include "tests/gui_controls/bad_clips.h"
#include "tests/support/row_label.h"
#include "tools/avi/avi_rle8_writer.h"

namespace {

using avi_tool::Bytes;

// The bytes copied into a heap block of exactly their size, so that the sanitizer
// reports any read past the end.
class ExactBuffer {
 public:
  // An empty input still allocates one byte, but Parse does not hand that block to the reader.
  explicit ExactBuffer(const Bytes& b) : m_size(b.size()), m_data(new std::uint8_t[b.size() ? b.size() : 1]) {
    if (m_size) std::memcpy(m_data.get(), b.data(), m_size);
  }
  // No bytes are passed as a null pointer with size 0, so the reader has to look at the size
  // before it touches the data.
  bool Parse(AviClip* clip) const { return ParseAviClip(m_size ? m_data.get() : nullptr, m_size, clip); }

 private:
  std::size_t m_size;                      // bytes held
  std::unique_ptr<std::uint8_t[]> m_data;  // exactly that many
};

// A file that cannot be opened comes back as empty Bytes, so the caller asserts on that before
// parsing.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(AviClipCommitted, SearchClipDecodesToItsTwentyThreeFrames) {
  const Bytes file = ReadFile(TOLVANE_SOURCE_DIR "/res/search.avi");
  ASSERT_FALSE(file.empty());
  AviClip clip;
  ASSERT_TRUE(ExactBuffer(file).Parse(&clip));
  EXPECT_EQ(clip.m_frames.size(), 23u);
  EXPECT_EQ(clip.m_width, 48);
  EXPECT_EQ(clip.m_height, 50);
  EXPECT_EQ(clip.m_palette.size(), 64u);
  EXPECT_EQ(clip.m_usPerFrame, 142857u);
  EXPECT_EQ(clip.Pixel(0, 0, 0), 0xFFFF00FFu);  // magenta top-left
  EXPECT_EQ(clip.m_frames[22], clip.m_frames[21]);  // the last frame repeats the one before
  // the glass moves: consecutive frames differ until the last
  for (std::size_t i = 1; i < 22; ++i) EXPECT_NE(clip.m_frames[i], clip.m_frames[i - 1]) << i;
}

TEST(AviClipRoundTrip, KeyAndDeltaFramesDecodeToWhatWasEncoded) {
  // The widths lie on both sides of 255, the largest count one RLE8 byte can hold: a row of 256,
  // 300 or 600 pixels cannot be covered by a single code.
  const int sizes[][2] = {{1, 1}, {7, 5}, {48, 50}, {300, 3}, {255, 2}, {256, 2}, {600, 1}};
  for (const auto& s : sizes) {
    avi_tool::Rle8Clip clip;
    clip.width = s[0];
    clip.height = s[1];
    clip.usPerFrame = 1000;
    // The colours may all be alike because the comparison below is of palette indexes. Only the
    // count matters: 200 entries make 199 the highest valid index.
    clip.palette.assign(200, avi_tool::Colour{1, 2, 3});
    std::vector<avi_tool::IndexedFrame> frames;
    for (std::uint32_t i = 0; i < 4; ++i) frames.push_back(RandomFrame(s[0], s[1], i + 10, 200));
    frames[3] = frames[2];
    frames[3].pixels[0] = 199;  // a delta of one pixel
    clip.frames.push_back(avi_tool::EncodeRle8Key(frames[0]));
    // Each delta is encoded against the frame before it, so a pixel decoded wrongly stays wrong in
    // later frames until one of them rewrites it.
    for (std::size_t i = 1; i < frames.size(); ++i)
      clip.frames.push_back(avi_tool::EncodeRle8Delta(frames[i - 1], frames[i]));
    AviClip read;
    ASSERT_TRUE(ExactBuffer(avi_tool::WriteAvi(clip)).Parse(&read)) << s[0] << "x" << s[1];
    ASSERT_EQ(read.m_frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
      EXPECT_EQ(read.m_frames[i], frames[i].pixels) << s[0] << "x" << s[1] << " frame " << i;
  }
}

class AviClipMalformed : public testing::TestWithParam<BadClip> {};

TEST_P(AviClipMalformed, IsRefusedAndLeavesTheClipAsItWas) {
  AviClip clip;
  // A marker: a reader that stored the width before it found the fault would overwrite the 99.
  clip.m_width = 99;
  EXPECT_FALSE(ExactBuffer(GetParam().make()).Parse(&clip));
  EXPECT_EQ(clip.m_width, 99);
  EXPECT_TRUE(clip.m_frames.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AviClipMalformed, testing::ValuesIn(BadClips()),
                         RowLabel());

TEST(AviClipMalformed, EveryCutOfAValidClipIsRefused) {
  const Bytes whole = avi_tool::WriteAvi(SmallClip());
  for (std::size_t keep = 0; keep < whole.size(); ++keep) {
    AviClip clip;
    EXPECT_FALSE(ExactBuffer(Bytes(whole.begin(), whole.begin() + keep)).Parse(&clip)) << keep;
  }
  // The uncut file has to parse, or the loop above would also pass with a writer whose output is
  // never accepted.
  AviClip clip;
  EXPECT_TRUE(ExactBuffer(whole).Parse(&clip));
}

TEST(AviClipEdges, EdgeCodesWithinTheFrameAreAccepted) {
  struct Good {
    const char* name;
    Bytes codes;
  };
  // In RLE8 a pair {n, c} with n above 0 is a run of n pixels, {0, 0} ends a line, {0, 1} ends the
  // bitmap and {0, 2, dx, dy} moves the position. The second row ends five lines and draws nothing
  // afterwards; the case rows_past_the_top in BadClips() goes on to draw a pixel and is refused.
  const Good good[] = {
      {"run_fills_the_row_exactly", {7, 3, 0, 1}},
      {"end_of_line_after_the_last_row", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"delta_to_the_far_corner", {0, 2, 7, 5, 0, 1}},
      {"no_end_of_bitmap", {2, 3}},
      {"empty_frame", {}},
  };
  for (const Good& g : good) {
    AviClip clip;
    EXPECT_TRUE(ExactBuffer(WithFrame(g.codes)).Parse(&clip)) << g.name;
  }
}

}  // namespace

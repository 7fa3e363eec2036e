// The clip tests' fixtures: each malformed case is a valid file from the writer, then
// cut or patched.
#include "tests/gui_controls/bad_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "platform/gui/resources/avi_clip.h"

using avi_tool::Bytes;

namespace {

// Offset of the first `cc` at or after `from`; fails the test when absent.
std::size_t Find(const Bytes& b, const char* cc, std::size_t from = 0) {
  // Written as i + 4 <= size because size - 4 would wrap round for data shorter than four bytes.
  for (std::size_t i = from; i + 4 <= b.size(); ++i)
    if (std::memcmp(b.data() + i, cc, 4) == 0) return i;
  ADD_FAILURE() << "no " << cc;
  // ADD_FAILURE does not stop the test, so the caller carries on with offset 0.
  return 0;
}
// Low byte first, as RIFF stores numbers: 0x7FFFFFF0 becomes F0 FF FF 7F. The four bytes must
// already exist, since nothing here grows the buffer.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

}  // namespace

// `colours` must be from 1 to 256: it is the divisor for each index, and the index is kept in one
// byte.
avi_tool::IndexedFrame RandomFrame(int w, int h, std::uint32_t seed, int colours) {
  std::mt19937 rng(seed);
  avi_tool::IndexedFrame f{w, h, Bytes(std::size_t(w) * h)};
  // runs of random length, so both encoded runs and absolute blocks occur
  std::size_t i = 0;
  while (i < f.pixels.size()) {
    // The inner draw picks the divisor: 1 gives a run of one pixel, 9 gives a run of 1 to 9.
    std::size_t run = 1 + rng() % (rng() % 2 ? 1 : 9);
    std::uint8_t c = std::uint8_t(rng() % colours);
    // Runs go through the flat pixel array, so they may cross from one row to the next; the last
    // one is cut at the end of the frame.
    for (std::size_t k = 0; k < run && i < f.pixels.size(); ++k) f.pixels[i++] = c;
  }
  return f;
}

// A small valid clip: 3 frames 7x5 (odd width: pads), 16 colours.
avi_tool::Rle8Clip SmallClip() {
  avi_tool::Rle8Clip clip;
  clip.width = 7;
  clip.height = 5;
  clip.usPerFrame = 100000;
  for (int i = 0; i < 16; ++i) clip.palette.push_back({std::uint8_t(i * 16), std::uint8_t(255 - i), 7});
  auto a = RandomFrame(7, 5, 1, 16), b = RandomFrame(7, 5, 2, 16);
  // The third frame is only an end-of-bitmap code, so it changes no pixel and repeats the second.
  clip.frames = {avi_tool::EncodeRle8Key(a), avi_tool::EncodeRle8Delta(a, b), Bytes{0, 1}};
  return clip;
}

// The 16-colour palette of SmallClip() stays, so 15 is the highest index the codes may use.
Bytes WithFrame(Bytes codes, int width, int height) {
  avi_tool::Rle8Clip clip = SmallClip();
  clip.width = width;
  clip.height = height;
  clip.frames = {std::move(codes)};
  return avi_tool::WriteAvi(clip);
}

static Bytes PatchFormat(std::size_t field, std::uint32_t value) {
  Bytes b = avi_tool::WriteAvi(SmallClip());
  // The 8 skips the chunk's four-character code and its size; `field` counts from the start of the
  // chunk's data.
  Put32(b, Find(b, "strf") + 8 + field, value);
  return b;
}

static Bytes PatchMainHeader(std::size_t field, std::uint32_t value) {
  Bytes b = avi_tool::WriteAvi(SmallClip());
  Put32(b, Find(b, "avih") + 8 + field, value);
  return b;
}

static Bytes Cut(std::size_t keep) {
  Bytes b = avi_tool::WriteAvi(SmallClip());
  // Without the min, a `keep` beyond the file would make resize add zero bytes.
  b.resize(std::min(keep, b.size()));
  return b;
}

static Bytes CutBeforeEnd(const char* cc, std::size_t extra) {
  Bytes b = avi_tool::WriteAvi(SmallClip());
  // Keeps `extra` bytes counted from the chunk's code: "00dc" with 6 leaves the code and half of
  // the size field. The sizes declared earlier in the file stay as they were.
  b.resize(Find(b, cc) + extra);
  return b;
}

// Each row holds a function, not bytes, so its clip is built inside the test that uses it and a
// failed Find is reported there.
const std::vector<BadClip>& BadClips() {
  static const std::vector<BadClip> kBadClips = {
    {"empty", [] { return Bytes{}; }},
    {"riff_header_only", [] { return Cut(12); }},
    {"truncated_in_header", [] { return CutBeforeEnd("strf", 20); }},
    {"truncated_in_movi", [] { return CutBeforeEnd("00dc", 6); }},
    {"truncated_last_byte", [] {
       Bytes b = avi_tool::WriteAvi(SmallClip());
       b.pop_back();
       return b;
     }},
    {"riff_size_past_the_data", [] {
       Bytes b = avi_tool::WriteAvi(SmallClip());
       // The RIFF size leaves out the first 8 bytes, so storing the full file size claims 8 bytes
       // too many.
       Put32(b, 4, std::uint32_t(b.size()));
       return b;
     }},
    {"chunk_size_past_its_list", [] {
       Bytes b = avi_tool::WriteAvi(SmallClip());
       Put32(b, Find(b, "strh") + 4, 0x7FFFFFF0);
       return b;
     }},
    {"frame_chunk_size_past_movi", [] {
       Bytes b = avi_tool::WriteAvi(SmallClip());
       // Added to an offset in 32 bits this size would wrap to one byte back, so a bounds check
       // done that way would let it through.
       Put32(b, Find(b, "00dc") + 4, 0xFFFFFFFF);
       return b;
     }},
    {"second_stream", [] {
       avi_tool::Rle8Clip clip = SmallClip();
       // Here the writer adds a real second stream; the next case changes only the count in the
       // main header.
       clip.secondStream = true;
       return avi_tool::WriteAvi(clip);
     }},
    {"stream_count_two", [] { return PatchMainHeader(24, 2); }},
    {"audio_stream", [] {
       Bytes b = avi_tool::WriteAvi(SmallClip());
       std::memcpy(b.data() + Find(b, "vids"), "auds", 4);
       return b;
     }},
    {"other_streams_data", [] {
       Bytes b = avi_tool::WriteAvi(SmallClip());
       std::memcpy(b.data() + Find(b, "00dc"), "01wb", 4);
       return b;
     }},
    {"no_frames", [] {
       avi_tool::Rle8Clip clip = SmallClip();
       clip.frames.clear();
       return avi_tool::WriteAvi(clip);
     }},
    {"width_zero", [] { return PatchFormat(4, 0); }},
    {"height_negative", [] { return PatchFormat(8, std::uint32_t(-5)); }},
    {"width_too_large", [] {
       Bytes b = PatchFormat(4, kAviMaxFrameSide + 1);
       // Both headers get the same width, so the clip cannot be refused for the two disagreeing,
       // only for the limit.
       Put32(b, Find(b, "avih") + 8 + 32, kAviMaxFrameSide + 1);
       return b;
     }},
    {"height_too_large", [] {
       Bytes b = PatchFormat(8, 0x40000000);
       // Again set in both headers. With the width of 7 the pixel count is 7 * 2^30, more than 32
       // bits hold.
       Put32(b, Find(b, "avih") + 8 + 36, 0x40000000);
       return b;
     }},
    {"frame_size_differs_from_main_header", [] { return PatchMainHeader(32, 8); }},
    {"palette_above_256", [] { return PatchFormat(32, 257); }},
    {"palette_past_its_chunk", [] { return PatchFormat(32, 17); }},
    {"header_size_past_its_chunk", [] { return PatchFormat(0, 200); }},
    {"four_bits_per_pixel", [] {
       Bytes b = avi_tool::WriteAvi(SmallClip());
       // Only one byte is patched: Put32 at this offset would also overwrite the start of the
       // compression field at 16.
       b[Find(b, "strf") + 8 + 14] = 4;
       return b;
     }},
    {"not_rle8", [] { return PatchFormat(16, 0); }},
    {"no_rate", [] { return PatchMainHeader(0, 0); }},
    {"run_past_the_row", [] { return WithFrame({8, 1, 0, 1}); }},
    {"runs_add_up_past_the_row", [] { return WithFrame({4, 1, 4, 1, 0, 1}); }},
    {"absolute_past_the_row", [] { return WithFrame({0, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1}); }},
    {"absolute_past_the_data", [] { return WithFrame({0, 5, 1, 1}); }},
    {"absolute_pad_missing", [] { return WithFrame({0, 3, 1, 1, 1}); }},
    {"rows_past_the_top", [] {
       Bytes codes;
       for (int i = 0; i < 5; ++i) codes.insert(codes.end(), {0, 0});
       // A sixth end of line, then a run of one pixel, which has no row left to go to in a clip
       // five rows high.
       codes.insert(codes.end(), {0, 0, 1, 1});
       return WithFrame(codes);
     }},
    {"run_above_the_top", [] { return WithFrame({0, 2, 0, 5, 1, 1}); }},
    {"delta_past_the_right", [] { return WithFrame({0, 2, 8, 0, 0, 1}); }},
    {"delta_past_the_top", [] { return WithFrame({0, 2, 0, 6, 0, 1}); }},
    {"delta_cut_off", [] { return WithFrame({0, 2, 1}); }},
    {"half_a_code", [] { return WithFrame({1, 1, 1}); }},
    {"colour_outside_palette", [] { return WithFrame({2, 16, 0, 1}); }},
    {"second_frame_runs_past", [] {
       avi_tool::Rle8Clip clip = SmallClip();
       // Follows three valid frames, so the fault shows up only after others have decoded. The
       // move reaches column 6, row 4, the last pixel of a 7x5 frame, and the run of 2 then needs
       // column 7.
       clip.frames.push_back({0, 2, 6, 4, 2, 3});
       return avi_tool::WriteAvi(clip);
     }},
};
  return kBadClips;
}

// Fuzz target: the AVI clip reader and its RLE8 frame decoder. Invariants: an accepted clip
// has frames of exactly width x height pixels within the limits, every pixel a palette
// index; the decoder writes every pixel inside the frame (guard bytes around it stay).
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/gui/resources/avi_clip.h"
#include "platform/gui/resources/avi_rle8_decoder.h"

namespace {

constexpr std::uint8_t kGuard = 0xA5;     // what the bytes around the frame hold
constexpr std::size_t kGuardBytes = 64;   // on each side of the frame

// Decodes the input's tail as one frame whose size its first two bytes give.
void CheckDecoderStaysInside(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  const int width = 1 + data[0] % 64;
  const int height = 1 + data[1] % 64;
  const int colours = 1 + data[2];
  const std::size_t pixels = std::size_t(width) * std::size_t(height);
  std::vector<std::uint8_t> frame(pixels + 2 * kGuardBytes, kGuard);
  std::memset(frame.data() + kGuardBytes, 0, pixels);
  const bool ok = DecodeRle8Frame(data + 3, size - 3, width, height, colours, frame.data() + kGuardBytes);
  for (std::size_t i = 0; i < kGuardBytes; ++i) {
    FUZZ_CHECK(frame[i] == kGuard, "nothing written before the frame");
    FUZZ_CHECK(frame[kGuardBytes + pixels + i] == kGuard, "nothing written after the frame");
  }
  if (ok)
    for (std::size_t i = 0; i < pixels; ++i)
      FUZZ_CHECK(frame[kGuardBytes + i] < colours, "every pixel a colour below the palette size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AviClip clip;
  if (ParseAviClip(data, size, &clip)) {
    FUZZ_CHECK(clip.m_width >= 1 && clip.m_width <= kAviMaxFrameSide, "width within the limits");
    FUZZ_CHECK(clip.m_height >= 1 && clip.m_height <= kAviMaxFrameSide, "height within the limits");
    FUZZ_CHECK(!clip.m_palette.empty() && clip.m_palette.size() <= 256, "1 to 256 colours");
    FUZZ_CHECK(!clip.m_frames.empty(), "at least one frame");
    const std::size_t pixels = std::size_t(clip.m_width) * std::size_t(clip.m_height);
    for (const auto& frame : clip.m_frames) {
      FUZZ_CHECK(frame.size() == pixels, "every frame is width x height");
      for (std::uint8_t index : frame) FUZZ_CHECK(index < clip.m_palette.size(), "index in the palette");
    }
  }
  CheckDecoderStaysInside(data, size);
  return 0;
}

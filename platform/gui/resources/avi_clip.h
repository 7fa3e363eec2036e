// An animation clip read from a RIFF AVI file: one 8-bit BI_RLE8 video stream, its
// palette, its rate, and every frame decoded to palette indices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Limits a clip must keep to; anything outside them is malformed.
constexpr int kAviMaxFrameSide = 1024;                  // widest and tallest frame
constexpr std::size_t kAviMaxDecodedBytes = 64u << 20;  // all frames' pixels together
constexpr std::uint32_t kAviMaxUsPerFrame = 10000000;   // slowest rate: 10 s a frame

// A decoded clip. Frames are whole pictures (delta frames applied), top row first.
struct AviClip {
  int m_width = 0;                                   // frame width in pixels
  int m_height = 0;                                  // frame height in pixels
  std::uint32_t m_usPerFrame = 0;                    // microseconds each frame shows
  std::vector<std::uint32_t> m_palette;              // colours as 0xFFRRGGBB, 1..256 of them
  std::vector<std::vector<std::uint8_t>> m_frames;   // palette indices, width * height each

  // Colour of pixel (x, y) of frame `frame`, as 0xFFRRGGBB.
  std::uint32_t Pixel(std::size_t frame, int x, int y) const {
    return m_palette[m_frames[frame][std::size_t(y) * std::size_t(m_width) + std::size_t(x)]];
  }
};

// Reads the AVI file held in `data` (`size` bytes). Returns true and fills `*clip` when
// the file has exactly one stream, a video stream of 8-bit BI_RLE8 frames with a palette
// of 1..256 colours, a frame size and rate within the limits above, at least one frame,
// and frames whose codes stay inside the frame and the data. Otherwise returns false and
// leaves `*clip` as it was. Nothing is read outside [data, data + size).
bool ParseAviClip(const std::uint8_t* data, std::size_t size, AviClip* clip);

// RIFF AVI parsing with every chunk bounded by its parent, then RLE8 decoding.
#include "platform/gui/resources/avi_clip.h"

#include <cstring>
#include <utility>

#include "platform/gui/resources/avi_rle8_decoder.h"

namespace {

constexpr std::uint32_t kBiRle8 = 1;        // compression of 8-bit run-length frames
constexpr std::size_t kAvihSize = 56;       // main header bytes read
constexpr std::size_t kStrhMinSize = 48;    // stream header bytes read
constexpr std::size_t kBitmapHeader = 40;   // BITMAPINFOHEADER bytes

// A bounded view of bytes: every read is checked against its end.
struct Span {
  const std::uint8_t* m_p = nullptr;  // first byte
  std::size_t m_n = 0;                // bytes in view

  std::uint32_t U32(std::size_t at) const {
    return std::uint32_t(m_p[at]) | std::uint32_t(m_p[at + 1]) << 8 |
           std::uint32_t(m_p[at + 2]) << 16 | std::uint32_t(m_p[at + 3]) << 24;
  }
  std::uint16_t U16(std::size_t at) const { return std::uint16_t(m_p[at] | m_p[at + 1] << 8); }
  bool Is(std::size_t at, const char* cc) const { return std::memcmp(m_p + at, cc, 4) == 0; }
};

// One chunk of a parent: its id, its body, and for a LIST its type and contents.
struct Chunk {
  Span m_whole;  // id, size and body
  Span m_body;   // the chunk's data
  bool IsList(const char* type) const {
    return m_whole.Is(0, "LIST") && m_body.m_n >= 4 && m_body.Is(0, type);
  }
  Span ListBody() const { return Span{m_body.m_p + 4, m_body.m_n - 4}; }
};

// Walks the chunks of a span in order; a chunk whose size leaves the span ends the walk
// with an error.
class ChunkWalker {
 public:
  explicit ChunkWalker(Span s) : m_s(s) {}
  // The next chunk into `c`; false at the end or on an error (see Failed).
  bool Next(Chunk& c) {
    if (m_at == m_s.m_n) return false;
    if (m_s.m_n - m_at < 8) return Fail();
    const std::uint32_t size = m_s.U32(m_at + 4);
    if (size > m_s.m_n - m_at - 8) return Fail();
    c.m_whole = Span{m_s.m_p + m_at, 8 + std::size_t(size)};
    c.m_body = Span{m_s.m_p + m_at + 8, size};
    m_at += 8 + std::size_t(size);
    if (size % 2 && m_at < m_s.m_n) ++m_at;  // pad byte, absent at the very end
    return true;
  }
  bool Failed() const { return m_failed; }

 private:
  bool Fail() {
    m_failed = true;
    return false;
  }
  Span m_s;              // the parent's contents
  std::size_t m_at = 0;  // offset of the next chunk
  bool m_failed = false; // a chunk ran past the parent
};

// What the header list gives.
struct Header {
  std::uint32_t usPerFrame = 0;  // from avih
  std::uint32_t streams = 0;     // from avih
  int width = 0;                 // from avih
  int height = 0;                // from avih
  int streamLists = 0;           // strl lists met
  bool videoStream = false;      // the stream is 'vids'
  Span format;                   // the stream's strf body
  bool hasAvih = false;          // avih met
};

bool ReadStreamList(Span strl, Header& h) {
  ++h.streamLists;
  ChunkWalker w(strl);
  Chunk c;
  bool hasStrh = false;
  while (w.Next(c)) {
    if (c.m_whole.Is(0, "strh")) {
      if (c.m_body.m_n < kStrhMinSize) return false;
      h.videoStream = c.m_body.Is(0, "vids");
      hasStrh = true;
    } else if (c.m_whole.Is(0, "strf")) {
      h.format = c.m_body;
    }
  }
  return !w.Failed() && hasStrh && h.format.m_p != nullptr;
}

bool ReadHeaderList(Span hdrl, Header& h) {
  ChunkWalker w(hdrl);
  Chunk c;
  while (w.Next(c)) {
    if (c.m_whole.Is(0, "avih")) {
      if (c.m_body.m_n < kAvihSize) return false;
      h.usPerFrame = c.m_body.U32(0);
      h.streams = c.m_body.U32(24);
      const std::uint32_t width = c.m_body.U32(32), height = c.m_body.U32(36);
      if (width > std::uint32_t(kAviMaxFrameSide) || height > std::uint32_t(kAviMaxFrameSide)) return false;
      h.width = int(width);
      h.height = int(height);
      h.hasAvih = true;
    } else if (c.IsList("strl")) {
      if (!ReadStreamList(c.ListBody(), h)) return false;
    }
  }
  return !w.Failed() && h.hasAvih;
}

// Checks the stream format against the header and takes size and palette into `clip`.
bool ReadFormat(const Header& h, AviClip& clip) {
  const Span f = h.format;
  if (f.m_n < kBitmapHeader) return false;
  const std::uint32_t headerSize = f.U32(0);
  const std::int32_t width = std::int32_t(f.U32(4));
  const std::int32_t height = std::int32_t(f.U32(8));
  const std::uint16_t planes = f.U16(12), bits = f.U16(14);
  const std::uint32_t compression = f.U32(16);
  std::uint32_t colours = f.U32(32);
  if (headerSize < kBitmapHeader || headerSize > f.m_n) return false;
  if (planes != 1 || bits != 8 || compression != kBiRle8) return false;
  if (width < 1 || height < 1 || width > kAviMaxFrameSide || height > kAviMaxFrameSide) return false;
  if (width != h.width || height != h.height) return false;
  if (colours == 0) colours = 256;
  if (colours > 256 || std::size_t(colours) * 4 > f.m_n - headerSize) return false;
  clip.m_width = width;
  clip.m_height = height;
  clip.m_palette.clear();
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::size_t at = headerSize + 4 * std::size_t(i);  // B, G, R, reserved
    clip.m_palette.push_back(0xFF000000u | std::uint32_t(f.m_p[at + 2]) << 16 |
                           std::uint32_t(f.m_p[at + 1]) << 8 | f.m_p[at]);
  }
  return true;
}

// Decodes every frame chunk of the movie list, each onto the frame before it.
bool ReadFrames(Span movi, AviClip& clip, int depth = 0) {
  ChunkWalker w(movi);
  Chunk c;
  const std::size_t frameBytes = std::size_t(clip.m_width) * std::size_t(clip.m_height);
  while (w.Next(c)) {
    if (c.IsList("rec ") && depth == 0) {
      if (!ReadFrames(c.ListBody(), clip, depth + 1)) return false;
    } else if (c.m_whole.Is(0, "00dc") || c.m_whole.Is(0, "00db")) {
      if ((clip.m_frames.size() + 1) * frameBytes > kAviMaxDecodedBytes) return false;
      std::vector<std::uint8_t> frame = clip.m_frames.empty()
                                            ? std::vector<std::uint8_t>(frameBytes, 0)
                                            : clip.m_frames.back();
      if (!DecodeRle8Frame(c.m_body.m_p, c.m_body.m_n, clip.m_width, clip.m_height,
                           int(clip.m_palette.size()), frame.data()))
        return false;
      clip.m_frames.push_back(std::move(frame));
    } else if (!c.m_whole.Is(0, "JUNK")) {
      return false;  // another stream's data or a chunk kind not played
    }
  }
  return !w.Failed();
}

}  // namespace

bool ParseAviClip(const std::uint8_t* data, std::size_t size, AviClip* clip) {
  if (data == nullptr || size < 12) return false;
  const Span file{data, size};
  if (!file.Is(0, "RIFF") || !file.Is(8, "AVI ")) return false;
  const std::uint32_t riffSize = file.U32(4);
  if (riffSize < 4 || riffSize > size - 8) return false;  // truncated

  // header and movie lists
  ChunkWalker top(Span{data + 12, std::size_t(riffSize) - 4});
  Chunk c;
  Header h;
  Span movi;
  bool hasHeader = false;
  while (top.Next(c)) {
    if (c.IsList("hdrl")) {
      if (hasHeader || !ReadHeaderList(c.ListBody(), h)) return false;
      hasHeader = true;
    } else if (c.IsList("movi")) {
      if (movi.m_p != nullptr) return false;
      movi = c.ListBody();
    }
  }
  if (top.Failed() || !hasHeader || movi.m_p == nullptr) return false;
  if (h.streams != 1 || h.streamLists != 1 || !h.videoStream) return false;
  if (h.usPerFrame == 0 || h.usPerFrame > kAviMaxUsPerFrame) return false;

  // format and frames
  AviClip read;
  read.m_usPerFrame = h.usPerFrame;
  if (!ReadFormat(h, read) || !ReadFrames(movi, read) || read.m_frames.empty()) return false;
  *clip = std::move(read);
  return true;
}

// RLE8 encoding and the RIFF AVI container for the clip tools.
#include "tools/avi/avi_rle8_writer.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace avi_tool {
namespace {

constexpr int kMaxCount = 255;         // longest run or absolute block one code holds
constexpr int kMinAbsolute = 3;        // shortest absolute block the format allows
constexpr int kMinSkip = 4;            // unchanged pixels worth a delta code
constexpr std::size_t kHeaderAlign = 2048;  // 'movi' list starts at this offset

// little-endian writers
void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutFourCC(Bytes& out, const char* cc) { out.insert(out.end(), cc, cc + 4); }
void Patch32(Bytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
}

// Opens a chunk (or list) and returns where its size field sits.
std::size_t OpenChunk(Bytes& out, const char* id) {
  PutFourCC(out, id);
  std::size_t at = out.size();
  Put32(out, 0);
  return at;
}
std::size_t OpenList(Bytes& out, const char* type) {
  std::size_t at = OpenChunk(out, "LIST");
  PutFourCC(out, type);
  return at;
}
// Closes a chunk: fills its size and pads it to even length.
void CloseChunk(Bytes& out, std::size_t sizeAt) {
  Patch32(out, sizeAt, std::uint32_t(out.size() - sizeAt - 4));
  if (out.size() % 2) out.push_back(0);
}

// One row span [x0, x1) of `row` as encoded runs and absolute blocks.
void EncodeSpan(const std::uint8_t* row, int x0, int x1, Bytes& out) {
  auto flushLiteral = [&](int from, int to) {
    while (from < to) {
      int n = std::min(to - from, kMaxCount);
      if (n >= kMinAbsolute) {
        out.push_back(0);
        out.push_back(std::uint8_t(n));
        out.insert(out.end(), row + from, row + from + n);
        if (n % 2) out.push_back(0);
      } else {
        for (int i = 0; i < n; ++i) {
          out.push_back(1);
          out.push_back(row[from + i]);
        }
      }
      from += n;
    }
  };
  int literal = x0;
  int x = x0;
  while (x < x1) {
    int run = 1;
    while (x + run < x1 && run < kMaxCount && row[x + run] == row[x]) ++run;
    if (run >= kMinAbsolute) {
      flushLiteral(literal, x);
      out.push_back(std::uint8_t(run));
      out.push_back(row[x]);
      x += run;
      literal = x;
    } else {
      ++x;
    }
  }
  flushLiteral(literal, x1);
}

// Delta codes that move the pen from (x, y) to (tx, ty), y counted from the bottom row.
void MoveTo(int& x, int& y, int tx, int ty, Bytes& out) {
  if (ty > y && tx < x) {
    out.push_back(0);  // end of line: to the start of the next row
    out.push_back(0);
    x = 0;
    ++y;
  }
  while (x < tx || y < ty) {
    int dx = std::min(tx - x, kMaxCount);
    int dy = std::min(ty - y, kMaxCount);
    out.push_back(0);
    out.push_back(2);
    out.push_back(std::uint8_t(dx));
    out.push_back(std::uint8_t(dy));
    x += dx;
    y += dy;
  }
}

const std::uint8_t* StoredRow(const IndexedFrame& f, int y) {
  return f.pixels.data() + std::size_t(f.height - 1 - y) * std::size_t(f.width);
}

}  // namespace

Bytes EncodeRle8Key(const IndexedFrame& frame) {
  Bytes out;
  for (int y = 0; y < frame.height; ++y) {
    EncodeSpan(StoredRow(frame, y), 0, frame.width, out);
    if (y + 1 < frame.height) {
      out.push_back(0);  // end of line
      out.push_back(0);
    }
  }
  out.push_back(0);  // end of bitmap
  out.push_back(1);
  return out;
}

Bytes EncodeRle8Delta(const IndexedFrame& previous, const IndexedFrame& current) {
  Bytes out;
  int x = 0;
  int y = 0;
  for (int row = 0; row < current.height; ++row) {
    const std::uint8_t* was = StoredRow(previous, row);
    const std::uint8_t* now = StoredRow(current, row);
    int i = 0;
    while (i < current.width) {
      // find the next changed span, swallowing short unchanged gaps
      while (i < current.width && was[i] == now[i]) ++i;
      if (i == current.width) break;
      int end = i;
      int gap = 0;
      for (int j = i; j < current.width && gap < kMinSkip; ++j) {
        if (was[j] != now[j]) {
          end = j + 1;
          gap = 0;
        } else {
          ++gap;
        }
      }
      MoveTo(x, y, i, row, out);
      EncodeSpan(now, i, end, out);
      x = end;
      i = end;
    }
  }
  out.push_back(0);  // end of bitmap: the rest stays as it was
  out.push_back(1);
  return out;
}

Bytes WriteAvi(const Rle8Clip& clip) {
  const std::uint32_t frames = std::uint32_t(clip.frames.size());
  std::size_t largest = 0;
  for (const Bytes& f : clip.frames) largest = std::max(largest, f.size());
  const std::uint32_t streams = clip.secondStream ? 2 : 1;

  Bytes out;
  std::size_t riff = OpenChunk(out, "RIFF");
  PutFourCC(out, "AVI ");
  std::size_t hdrl = OpenList(out, "hdrl");

  // main header
  std::size_t avih = OpenChunk(out, "avih");
  Put32(out, clip.usPerFrame);                     // microseconds per frame
  Put32(out, 0);                                   // max bytes per second
  Put32(out, 0);                                   // padding granularity
  Put32(out, 0x10);                                // AVIF_HASINDEX
  Put32(out, frames);                              // total frames
  Put32(out, 0);                                   // initial frames
  Put32(out, streams);                             // streams
  Put32(out, std::uint32_t(largest));              // suggested buffer size
  Put32(out, std::uint32_t(clip.width));           // width
  Put32(out, std::uint32_t(clip.height));          // height
  for (int i = 0; i < 4; ++i) Put32(out, 0);       // reserved
  CloseChunk(out, avih);

  for (std::uint32_t s = 0; s < streams; ++s) {
    std::size_t strl = OpenList(out, "strl");
    std::size_t strh = OpenChunk(out, "strh");
    PutFourCC(out, "vids");                        // type
    PutFourCC(out, "mrle");                        // handler
    Put32(out, 0);                                 // flags
    Put16(out, 0);                                 // priority
    Put16(out, 0);                                 // language
    Put32(out, 0);                                 // initial frames
    Put32(out, clip.usPerFrame);                   // scale
    Put32(out, 1000000);                           // rate: scale / rate = seconds a frame
    Put32(out, 0);                                 // start
    Put32(out, frames);                            // length
    Put32(out, std::uint32_t(largest));            // suggested buffer size
    Put32(out, 0xFFFFFFFF);                        // quality: default
    Put32(out, 0);                                 // sample size
    Put16(out, 0);                                 // frame rectangle
    Put16(out, 0);
    Put16(out, std::uint32_t(clip.width));
    Put16(out, std::uint32_t(clip.height));
    CloseChunk(out, strh);

    std::size_t strf = OpenChunk(out, "strf");
    Put32(out, 40);                                // header size
    Put32(out, std::uint32_t(clip.width));         // width
    Put32(out, std::uint32_t(clip.height));        // height, positive: bottom-up
    Put16(out, 1);                                 // planes
    Put16(out, 8);                                 // bits per pixel
    Put32(out, 1);                                 // BI_RLE8
    Put32(out, std::uint32_t(clip.width * clip.height));  // image size
    Put32(out, 0);                                 // x pixels per metre
    Put32(out, 0);                                 // y pixels per metre
    Put32(out, std::uint32_t(clip.palette.size()));  // colours used
    Put32(out, 0);                                 // colours important: all
    for (const Colour& c : clip.palette) {
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
      out.push_back(0);
    }
    CloseChunk(out, strf);
    CloseChunk(out, strl);
  }
  CloseChunk(out, hdrl);

  // pad the header so the frames start on a sector boundary
  if (out.size() + 8 + 12 < kHeaderAlign) {
    std::size_t junk = OpenChunk(out, "JUNK");
    out.resize(kHeaderAlign - 12, 0);
    CloseChunk(out, junk);
  }

  std::size_t movi = OpenList(out, "movi");
  const std::size_t moviType = movi + 4;
  std::vector<std::uint32_t> offsets;
  for (const Bytes& f : clip.frames) {
    offsets.push_back(std::uint32_t(out.size() - moviType));
    std::size_t chunk = OpenChunk(out, "00dc");
    out.insert(out.end(), f.begin(), f.end());
    CloseChunk(out, chunk);
  }
  CloseChunk(out, movi);

  std::size_t idx1 = OpenChunk(out, "idx1");
  for (std::size_t i = 0; i < clip.frames.size(); ++i) {
    PutFourCC(out, "00dc");
    Put32(out, i == 0 ? 0x10 : 0);                 // AVIIF_KEYFRAME on the first frame
    Put32(out, offsets[i]);
    Put32(out, std::uint32_t(clip.frames[i].size()));
  }
  CloseChunk(out, idx1);
  CloseChunk(out, riff);
  return out;
}

}  // namespace avi_tool

// Draws the search animation (resource 132): 23 frames of 48 x 50 pixels on a magenta
// background, 64 colours, 7 frames a second. A magnifying glass wanders about, then
// passes over a sheet of paper; the last frame carries no change and so repeats the one
// before it. Usage: search_clip_generator OUT.avi
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/avi/avi_rle8_writer.h"

namespace {

using avi_tool::Bytes;
using avi_tool::Colour;
using avi_tool::IndexedFrame;

constexpr int kWidth = 48;                 // frame width
constexpr int kHeight = 50;                // frame height
constexpr int kFrames = 23;                // frames in the clip
constexpr int kWanderFrames = 10;          // frames before the glass reaches the paper
constexpr std::uint32_t kUsPerFrame = 142857;  // 7 frames a second
constexpr double kPi = 3.14159265358979323846;

// palette layout: one ramp per material, dark to light
constexpr int kBackground = 0;             // magenta, shown as the dialog's background
constexpr int kOutline = 1;                // black outline
constexpr int kMetal = 2;                  // 16 greys for the rim
constexpr int kWood = 18;                  // 16 browns for the handle
constexpr int kGlass = 34;                 // 16 pale blues for the lens
constexpr int kPaper = 50;                 // 8 paper whites
constexpr int kInk = 58;                   // 6 inks, pale to dark
constexpr int kRamp = 16;                  // shades in the metal, wood and glass ramps

std::vector<Colour> MakePalette() {
  std::vector<Colour> p;
  p.push_back({255, 0, 255});
  p.push_back({0, 0, 0});
  auto ramp = [&](int n, Colour dark, Colour light) {
    for (int i = 0; i < n; ++i) {
      double t = double(i) / (n - 1);
      p.push_back({std::uint8_t(dark.r + (light.r - dark.r) * t + 0.5),
                   std::uint8_t(dark.g + (light.g - dark.g) * t + 0.5),
                   std::uint8_t(dark.b + (light.b - dark.b) * t + 0.5)});
    }
  };
  ramp(kRamp, {48, 48, 56}, {250, 250, 252});    // metal
  ramp(kRamp, {70, 34, 10}, {226, 160, 96});     // wood
  ramp(kRamp, {96, 150, 200}, {236, 248, 255});  // glass
  ramp(8, {196, 196, 186}, {255, 255, 250});     // paper
  ramp(6, {150, 160, 200}, {20, 30, 90});        // ink
  return p;
}

// Shade index 0..n-1 from a value 0..1, clamped.
int Shade(double t, int n) {
  int i = int(t * (n - 1) + 0.5);
  return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

struct Canvas {
  IndexedFrame m_f{kWidth, kHeight, Bytes(std::size_t(kWidth) * kHeight, kBackground)};
  void Set(int x, int y, int c) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) m_f.pixels[std::size_t(y) * kWidth + x] = std::uint8_t(c);
  }
  int At(int x, int y) const { return m_f.pixels[std::size_t(y) * kWidth + x]; }
};

// The sheet of paper: a page with a folded corner and lines of writing.
constexpr int kPaperLeft = 17, kPaperTop = 20, kPaperRight = 45, kPaperBottom = 48;

// Paper colour at a point (fractional, for the magnified view), or -1 off the sheet.
int PaperAt(double x, double y) {
  if (x < kPaperLeft || x >= kPaperRight || y < kPaperTop || y >= kPaperBottom) return -1;
  double fx = x - kPaperLeft, fy = y - kPaperTop;
  double fold = (kPaperRight - kPaperLeft) - 7;
  if (fx - fold > fy) return fx - fold > fy + 1 ? -1 : kOutline;  // cut corner
  if (fx < 1 || fy < 1 || fx >= kPaperRight - kPaperLeft - 1 || fy >= kPaperBottom - kPaperTop - 1)
    return kOutline;
  if (fx >= fold && fy < 7 && fx - fold <= fy) return kPaper + 2 + Shade((fy - (fx - fold)) / 7.0, 3);
  int line = int(fy) - 4;
  if (line >= 0 && line % 4 == 0 && fx >= 3 && fx < (line % 8 ? 21 : 24)) {
    int word = int(fx * 1.7 + line) % 7;
    if (word != 0) return kInk + 2 + (int(fx + line) % 3);
  }
  return kPaper + Shade(1.0 - (fx + fy) / 60.0, 8);
}

void DrawPaper(Canvas& c) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      int p = PaperAt(x, y);
      if (p >= 0) c.Set(x, y, p);
    }
}

// The glass: lens of radius `r` at (cx, cy), rim, and a handle towards the lower right.
void DrawGlass(Canvas& c, double cx, double cy, double handleAngle) {
  const double r = 8.5, rim = 2.2, handleLen = 13, handleHalf = 1.9;
  const double hx = std::cos(handleAngle), hy = std::sin(handleAngle);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double d = std::sqrt(dx * dx + dy * dy);
      // handle
      double along = dx * hx + dy * hy, across = -dx * hy + dy * hx;
      if (along > r + rim - 0.5 && along < r + rim + handleLen && std::fabs(across) < handleHalf + 0.6) {
        if (std::fabs(across) >= handleHalf) {
          c.Set(x, y, kOutline);
        } else {
          double lit = 0.5 - across / (2 * handleHalf) * 0.9 + std::sin(along * 0.9) * 0.08;
          c.Set(x, y, kWood + Shade(lit, kRamp));
        }
        continue;
      }
      if (d > r + rim + 0.6) continue;
      if (d > r + rim - 0.4 || (d > r - 0.6 && d <= r - 0.1)) {
        c.Set(x, y, kOutline);
      } else if (d > r - 0.1) {
        double lit = 0.5 - (dx + dy) / (2.0 * d) * 0.45 + (d - r) / rim * 0.15;
        c.Set(x, y, kMetal + Shade(lit, kRamp));
      } else {
        // lens: what lies beneath, magnified, tinted; a highlight to the upper left
        int p = PaperAt(cx + dx / 1.6, cy + dy / 1.6);
        double glare = std::exp(-((dx + 3.5) * (dx + 3.5) + (dy + 3.5) * (dy + 3.5)) / 5.0);
        if (glare > 0.45) {
          c.Set(x, y, kGlass + kRamp - 1);
        } else if (p >= kInk) {
          c.Set(x, y, p + (p < kInk + 5 ? 1 : 0));
        } else if (p >= 0 && p != kOutline) {
          c.Set(x, y, kGlass + 10 + Shade(0.8 - d / r * 0.5 + glare, 6));
        } else if (p == kOutline) {
          c.Set(x, y, kOutline);
        } else {
          c.Set(x, y, kGlass + Shade(0.35 + (1.0 - d / r) * 0.45 + glare, 11));
        }
      }
    }
}

// Where the glass is in frame `i` (of the frames that move).
void GlassPath(int i, double& cx, double& cy, double& angle) {
  if (i < kWanderFrames) {
    double t = double(i) / kWanderFrames;
    cx = 17 + 7 * std::sin(2 * kPi * t) + 3 * std::sin(4 * kPi * t);
    cy = 14 + 4 * std::sin(2 * kPi * t + 1.2) - 2 * std::cos(6 * kPi * t);
    angle = kPi / 4 + 0.35 * std::sin(2 * kPi * t);
  } else {
    double t = double(i - kWanderFrames) / (kFrames - 2 - kWanderFrames);
    cx = 14 + 22 * t;
    cy = 28 + 6 * std::sin(kPi * t);
    angle = kPi / 4 + 0.3 * t;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.avi\n", argv[0]);
    return 2;
  }
  avi_tool::Rle8Clip clip;
  clip.width = kWidth;
  clip.height = kHeight;
  clip.usPerFrame = kUsPerFrame;
  clip.palette = MakePalette();
  for (int i = 0; i + 1 < kFrames; ++i) {
    Canvas c;
    DrawPaper(c);
    double cx, cy, angle;
    GlassPath(i, cx, cy, angle);
    DrawGlass(c, cx, cy, angle);
    clip.frames.push_back(avi_tool::EncodeRle8Key(c.m_f));
  }
  clip.frames.push_back(Bytes{0, 1});  // last frame: no change, the one before stays
  Bytes file = avi_tool::WriteAvi(clip);

  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    std::perror(argv[1]);
    return 1;
  }
  std::printf("%s: %zu bytes, %d frames of %dx%d, %zu colours\n", argv[1], file.size(), kFrames,
              kWidth, kHeight, clip.palette.size());
  return 0;
}

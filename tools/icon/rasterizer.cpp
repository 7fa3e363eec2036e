// Drawings turned into pixels, exactly at their own size, smoothed at any other.
#include "tools/icon/rasterizer.h"

#include <cmath>

namespace {

std::uint8_t Byte(double value) {
  // Clamping comes before rounding, so the cast only receives 0 to 255; halves round up, 127.5
  // becoming 128.
  return static_cast<std::uint8_t>(std::lround(value < 0 ? 0 : value > 255 ? 255 : value));
}

// Sums of one pixel's samples.
struct SampleSum {
  double r = 0, g = 0, b = 0;  // colour of the covered samples
  int covered = 0;             // samples some layer covers
};

SampleSum SamplePixel(const Drawing& drawing, const std::array<Rgb, 256>& palette, int x,
                      int y, double halfPixelsPerPixel) {
  SampleSum sum;
  for (int sy = 0; sy < kGrid; ++sy)
    for (int sx = 0; sx < kGrid; ++sx) {
      // Adding 0.5 centres each sample in its grid cell: with kGrid 4 the offsets are 0.125,
      // 0.375, 0.625 and 0.875 of a pixel.
      double hx = (x + (sx + 0.5) / kGrid) * halfPixelsPerPixel;
      double hy = (y + (sy + 0.5) / kGrid) * halfPixelsPerPixel;
      std::uint8_t ink = 0;
      // An uncovered sample adds neither colour nor count, so the black of transparent areas never
      // darkens an edge.
      if (!drawing.InkAt(hx, hy, &ink)) continue;
      sum.r += palette[ink].r;
      sum.g += palette[ink].g;
      sum.b += palette[ink].b;
      ++sum.covered;
    }
  return sum;
}

}  // namespace

IndexedImage Rasterize(const Drawing& drawing) {
  IndexedImage image(drawing.m_size);
  for (int y = 0; y < drawing.m_size; ++y)
    for (int x = 0; x < drawing.m_size; ++x) {
      std::uint8_t ink = 0;
      if (drawing.InkAt(2 * x + 1, 2 * y + 1, &ink)) image.Plot(x, y, ink);
    }
  return image;
}

RgbaImage RenderScaled(const Drawing& drawing, const std::array<Rgb, 256>& palette, int size) {
  RgbaImage image(size);
  // The drawing spans 2 * m_size half pixels. The 2.0 forces floating-point division: scaling 32
  // to 48 gives 1.333, where integers would give 1.
  const double halfPixelsPerPixel = 2.0 * drawing.m_size / size;
  constexpr int kSamples = kGrid * kGrid;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      SampleSum sum = SamplePixel(drawing, palette, x, y, halfPixelsPerPixel);
      if (sum.covered == 0) continue;
      // Colour is averaged over the covered samples only, as straight alpha requires; coverage
      // goes into alpha alone. With 4 of 16 samples covered, alpha is 63.75, rounded to 64.
      image.Set(x, y, Byte(sum.r / sum.covered), Byte(sum.g / sum.covered),
                Byte(sum.b / sum.covered), Byte(255.0 * sum.covered / kSamples));
    }
  return image;
}

RgbaImage ToRgba(const IndexedImage& image, const std::array<Rgb, 256>& palette) {
  RgbaImage out(image.Size());
  for (int y = 0; y < image.Size(); ++y)
    for (int x = 0; x < image.Size(); ++x) {
      // Skipped pixels keep the zeros the RgbaImage constructor filled in, alpha included.
      if (!image.OpaqueAt(x, y)) continue;
      Rgb c = palette[image.IndexAt(x, y)];
      out.Set(x, y, c.r, c.g, c.b, 255);
    }
  return out;
}

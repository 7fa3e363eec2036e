// The shapes the icon pictures are drawn from: rectangles, discs, rings and thick lines.
#include "tools/icon/shapes.h"

namespace {

// Squared distance, in half pixels, from the centre of pixel (x, y) to centre.
long long DistanceSquared(int x, int y, HalfPoint centre) {
  long long dx = 2 * x + 1 - centre.x;
  long long dy = 2 * y + 1 - centre.y;
  return dx * dx + dy * dy;
}

// True when the centre of pixel (x, y) lies within radius of the segment a-b.
bool NearSegment(int x, int y, HalfPoint a, HalfPoint b, int radius) {
  long long px = 2 * x + 1 - a.x, py = 2 * y + 1 - a.y;
  long long vx = b.x - a.x, vy = b.y - a.y;
  long long r2 = static_cast<long long>(radius) * radius;
  long long along = px * vx + py * vy;
  long long length2 = vx * vx + vy * vy;
  if (along <= 0 || length2 == 0) return DistanceSquared(x, y, a) <= r2;
  if (along >= length2) return DistanceSquared(x, y, b) <= r2;
  long long cross = px * vy - py * vx;
  return cross * cross <= r2 * length2;
}

}  // namespace

bool InDisc(int x, int y, HalfPoint centre, int radius) {
  return DistanceSquared(x, y, centre) <= static_cast<long long>(radius) * radius;
}

void FillRect(IndexedImage& image, int x0, int y0, int x1, int y1, std::uint8_t index) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) image.Plot(x, y, index);
}

void FillDisc(IndexedImage& image, HalfPoint centre, int radius, std::uint8_t index) {
  for (int y = 0; y < image.Size(); ++y)
    for (int x = 0; x < image.Size(); ++x)
      if (InDisc(x, y, centre, radius)) image.Plot(x, y, index);
}

void FillRing(IndexedImage& image, HalfPoint centre, int outer, int inner, std::uint8_t index) {
  for (int y = 0; y < image.Size(); ++y)
    for (int x = 0; x < image.Size(); ++x)
      if (InDisc(x, y, centre, outer) && !InDisc(x, y, centre, inner)) image.Plot(x, y, index);
}

void DrawLine(IndexedImage& image, HalfPoint a, HalfPoint b, int radius, std::uint8_t index) {
  for (int y = 0; y < image.Size(); ++y)
    for (int x = 0; x < image.Size(); ++x)
      if (NearSegment(x, y, a, b, radius)) image.Plot(x, y, index);
}

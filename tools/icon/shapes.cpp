// The shapes the icon pictures are drawn from: rectangles, discs, rings and thick lines.
#include "tools/icon/shapes.h"

namespace {

// Squared distance, in half pixels, from (hx, hy) to p.
double DistanceSquared(double hx, double hy, HalfPoint p) {
  double dx = hx - p.x, dy = hy - p.y;
  return dx * dx + dy * dy;
}

bool WithinDisc(double hx, double hy, HalfPoint centre, int radius) {
  // Comparing squares avoids a square root, and a point exactly on the radius counts as inside.
  return DistanceSquared(hx, hy, centre) <= static_cast<double>(radius) * radius;
}

// True when (hx, hy) lies within radius of the segment a-b.
bool NearSegment(double hx, double hy, HalfPoint a, HalfPoint b, int radius) {
  double px = hx - a.x, py = hy - a.y;
  double vx = b.x - a.x, vy = b.y - a.y;
  double r2 = static_cast<double>(radius) * radius;
  // This dot product is the point's position along the segment scaled by its length, so 0 means
  // level with a and length2 level with b.
  double along = px * vx + py * vy;
  double length2 = vx * vx + vy * vy;
  // Beyond either end the nearest point is the endpoint itself, which gives lines round caps. A
  // zero-length segment becomes a disc around a.
  if (along <= 0 || length2 == 0) return DistanceSquared(hx, hy, a) <= r2;
  if (along >= length2) return DistanceSquared(hx, hy, b) <= r2;
  double cross = px * vy - py * vx;
  // The cross product is the distance to the line times the segment's length, so both sides are
  // squared instead of dividing. For a (0, 0), b (10, 0) and point (5, 3), cross is -30, and 900
  // <= r2 * 100 holds from radius 3 up.
  return cross * cross <= r2 * length2;
}

}  // namespace

Shape Shape::Rect(int x0, int y0, int x1, int y1) {
  Shape s;
  s.m_kind = Kind::kRect;
  s.m_a = {2 * x0, 2 * y0};
  // The last pixel is included, so the far edge is one pixel further: x0 = x1 = 3 spans 6 to 8,
  // around centre 7.
  s.m_b = {2 * x1 + 2, 2 * y1 + 2};
  return s;
}

Shape Shape::Disc(HalfPoint centre, int radius) {
  Shape s;
  s.m_kind = Kind::kDisc;
  s.m_a = centre;
  s.m_radius = radius;
  return s;
}

Shape Shape::Ring(HalfPoint centre, int outer, int inner) {
  Shape s;
  s.m_kind = Kind::kRing;
  s.m_a = centre;
  s.m_radius = outer;
  s.m_inner = inner;
  return s;
}

Shape Shape::Line(HalfPoint a, HalfPoint b, int radius) {
  Shape s;
  s.m_kind = Kind::kLine;
  s.m_a = a;
  s.m_b = b;
  s.m_radius = radius;
  return s;
}

Shape Shape::ClippedTo(HalfPoint centre, int radius) const {
  Shape s = *this;
  // A shape holds one clip disc, so clipping again replaces the earlier disc rather than
  // intersecting with it.
  s.m_clipped = true;
  s.m_clipCentre = centre;
  s.m_clipRadius = radius;
  return s;
}

bool Shape::Covers(double hx, double hy) const {
  if (m_clipped && !WithinDisc(hx, hy, m_clipCentre, m_clipRadius)) return false;
  switch (m_kind) {
    case Kind::kRect:
      // The right and bottom edges are excluded, so rectangles that touch never both cover a
      // sample.
      return hx >= m_a.x && hx < m_b.x && hy >= m_a.y && hy < m_b.y;
    case Kind::kDisc:
      return WithinDisc(hx, hy, m_a, m_radius);
    case Kind::kRing:
      return WithinDisc(hx, hy, m_a, m_radius) && !WithinDisc(hx, hy, m_a, m_inner);
    case Kind::kLine:
      return NearSegment(hx, hy, m_a, m_b, m_radius);
  }
  return false;
}

// The few shapes the icon pictures are drawn from: rectangles, discs, rings and thick
// lines, each optionally clipped to a disc.
//
// A shape is a region of the picture's plane, asked about one sample point at a time.
// Rectangles are given in whole pixels; the round shapes take positions and radii in half
// pixels, so that both a pixel's centre (2x + 1) and its edge (2x) can be named. Sample
// points are in half pixels too: sampling at pixel centres gives the picture at its own
// size, sampling finer and farther apart gives it at any other size.
#pragma once

// A point in half pixels: pixel x has its left edge at 2x and its centre at 2x + 1.
struct HalfPoint {
  int x;  // half pixels from the left edge
  int y;  // half pixels from the top edge
};

class Shape {
 public:
  // Pixels x0..x1, y0..y1 (inclusive).
  static Shape Rect(int x0, int y0, int x1, int y1);
  // Points within radius (half pixels) of centre.
  static Shape Disc(HalfPoint centre, int radius);
  // Points within outer but beyond inner (half pixels) of centre.
  static Shape Ring(HalfPoint centre, int outer, int inner);
  // Points within radius (half pixels) of the segment from a to b.
  static Shape Line(HalfPoint a, HalfPoint b, int radius);

  // The same shape, limited to the disc of radius (half pixels) around centre.
  Shape ClippedTo(HalfPoint centre, int radius) const;

  // True when the point (hx, hy), in half pixels, lies in the shape.
  bool Covers(double hx, double hy) const;

 private:
  enum class Kind { kRect, kDisc, kRing, kLine };

  Kind m_kind = Kind::kRect;      // which region
  HalfPoint m_a{0, 0};            // rect: top-left edge; disc, ring: centre; line: start
  HalfPoint m_b{0, 0};            // rect: bottom-right edge; line: end
  int m_radius = 0;               // disc, line: radius; ring: outer radius
  int m_inner = 0;                // ring: inner radius
  bool m_clipped = false;         // limited to the clip disc
  HalfPoint m_clipCentre{0, 0};   // the clip disc's centre
  int m_clipRadius = 0;           // and radius
};

// The few shapes the icon pictures are drawn from: rectangles, discs, rings and thick lines.
//
// Rectangles take whole pixels. The round shapes take positions and radii in half pixels,
// so that both a pixel's centre (2x + 1) and its edge (2x) can be named; a pixel is
// covered when its centre lies inside the shape. All arithmetic is integer, so the same
// pictures come out on every machine.
#pragma once

#include <cstdint>

#include "tools/icon/indexed_image.h"

// A point in half pixels: pixel x has its left edge at 2x and its centre at 2x + 1.
struct HalfPoint {
  int x;  // half pixels from the left edge
  int y;  // half pixels from the top edge
};

// Pixels x0..x1, y0..y1 (inclusive).
void FillRect(IndexedImage& image, int x0, int y0, int x1, int y1, std::uint8_t index);

// Pixels whose centre lies within radius (half pixels) of centre.
void FillDisc(IndexedImage& image, HalfPoint centre, int radius, std::uint8_t index);

// Pixels whose centre lies within outer but beyond inner (half pixels) of centre.
void FillRing(IndexedImage& image, HalfPoint centre, int outer, int inner, std::uint8_t index);

// Pixels whose centre lies within radius (half pixels) of the segment from a to b.
void DrawLine(IndexedImage& image, HalfPoint a, HalfPoint b, int radius, std::uint8_t index);

// True when the centre of pixel (x, y) lies within radius (half pixels) of centre.
bool InDisc(int x, int y, HalfPoint centre, int radius);

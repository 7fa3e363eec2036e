// A picture as data: its size in pixels and the shapes painted on it, bottom first, each
// in one palette entry. What is not covered by any shape is transparent.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/icon/shapes.h"

// One painted shape.
struct Layer {
  Shape shape;        // where
  std::uint8_t ink;   // palette entry it is painted in
};

struct Drawing {
  int m_size = 0;               // width and height the picture is drawn for
  std::vector<Layer> m_layers;  // painted in order: a later layer covers an earlier one

  void Paint(const Shape& shape, std::uint8_t ink) { m_layers.push_back({shape, ink}); }

  // The palette entry of the topmost layer covering (hx, hy) in half pixels; false when
  // none covers it.
  bool InkAt(double hx, double hy, std::uint8_t* ink) const;
};

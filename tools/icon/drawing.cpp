// Drawings as data: which shape's ink lies at a point, the topmost winning.
#include "tools/icon/drawing.h"

bool Drawing::InkAt(double hx, double hy, std::uint8_t* ink) const {
  for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer) {
    if (layer->shape.Covers(hx, hy)) {
      *ink = layer->ink;
      return true;
    }
  }
  return false;
}

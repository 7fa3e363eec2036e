// Turns a drawing into pixels: at its own size as an indexed image (one sample at each
// pixel's centre, so the shapes land on whole pixels exactly as designed), and at any
// other size as an RGBA image whose edges are smoothed by sampling each pixel on a grid.
//
//   own size:    pixel (x, y) <- the ink at (2x + 1, 2y + 1) half pixels, or transparent
//   other size:  pixel (x, y) <- the mean of kGrid x kGrid samples spread over the pixel,
//                mapped back onto the drawing; alpha = covered samples / all samples
#pragma once

#include <array>

#include "tools/icon/drawing.h"
#include "tools/icon/indexed_image.h"
#include "tools/icon/palette.h"
#include "tools/icon/rgba_image.h"

constexpr int kGrid = 4;  // samples per pixel along each axis when scaling

// The drawing at drawing.size pixels.
IndexedImage Rasterize(const Drawing& drawing);

// The drawing scaled to size pixels.
RgbaImage RenderScaled(const Drawing& drawing, const std::array<Rgb, 256>& palette, int size);

// The indexed image's colours: palette entries where opaque, transparent black elsewhere.
RgbaImage ToRgba(const IndexedImage& image, const std::array<Rgb, 256>& palette);

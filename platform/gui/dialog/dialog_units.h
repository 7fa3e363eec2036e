// Dialog units: the template's measures, converted to pixels with the dialog font.
//
// Rules of use:
//   - x and widths are quarters of the font's average character width, y and heights
//     eighths of its height; the base units come from DialogFont's metrics.
//   - "MS Sans Serif" (and any face the desktop lacks) falls back to the desktop's sans
//     font at the template's point size.
#pragma once

#include "platform/gui/base/win_gui_types.h"

class QFont;
struct DialogTemplate;

// Base units of a font: average character width and height in pixels.
struct DialogBaseUnits {
  int cx;  // average character width
  int cy;  // character height
};

QFont DialogFont(const DialogTemplate& dialog);         // the font the dialog uses
DialogBaseUnits BaseUnitsOf(const QFont& font);         // measured from the font
RECT DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy);

// The label of a control that has no text of its own (an edit, a list view): the static
// text placed just to its left on the same line, or else just above it.
//
// Rules of use:
//   - A static counts when it is visible, shows text (not an icon) and lies no farther
//     from the control than its own height; the nearest one wins, left before above.
//   - The name is the static's text without its '&' markers; empty when none counts.
#pragma once

#include <QString>

#include "platform/gui/base/win_gui_types.h"

HWND LabelOf(HWND control);           // the naming static, or null
QString LabelTextOf(HWND control);    // its text as shown, or empty

// Icons: icon groups from the resources (ICO bytes with 16 and 32 pixel images), the
// handles LoadIcon gives out, their pixels for drawing, and the icon metrics.
//
// Rules of use:
//   - An icon group is registered like a raw resource (RegisterIconGroup, or a static
//     IconGroupResource in res/), as the bytes of an ICO file.
//   - LoadIcon returns a shared handle per id, loaded once and never released by callers;
//     it lives until the program ends. Null when the id is not registered or unreadable.
//   - IconPixmap(icon, size) is the drawing hook: the image whose size is closest to
//     `size` (0: the standard 32 px), scaled to it if no image has that size. CDC draws
//     icons with it; WM_SETICON and SS_ICON statics use it too.
#pragma once

#include <cstddef>

#include "platform/gui/base/win_gui_types.h"

class QPixmap;
class QIcon;

void RegisterIconGroup(UINT id, const BYTE* icoBytes, std::size_t size);
HICON LoadIcon(UINT id);                   // the standard-size icon of group id, or null
QPixmap IconPixmap(HICON icon, int size = 0);  // pixels at size x size; null pixmap for null
QIcon IconAllSizes(HICON icon);            // every image of the group, for window icons
int GetSystemMetrics(int index);           // SM_CXICON ... ; 0 for an unknown index

// Registers one icon group at static initialisation.
struct IconGroupResource {
  IconGroupResource(UINT id, const BYTE* icoBytes, std::size_t size) {
    RegisterIconGroup(id, icoBytes, size);
  }
};

// DRAWITEMSTRUCT: an owner-drawn control's request to paint one item.
//
// Rules of use:
//   - The control sends WM_DRAWITEM to its parent with wParam = its id and lParam = the
//     request; the parent's CWnd passes it back to the control's own object through
//     OnChildNotify (the reflection), where the control class calls its DrawItem.
//   - hDC is valid only during the send (see cdc_handle.h).
#pragma once

#include "platform/gui/base/win_gui_types.h"

struct DRAWITEMSTRUCT {
  UINT CtlType;        // ODT_LISTVIEW, ODT_BUTTON ...
  UINT CtlID;          // the control's id
  UINT itemID;         // the item (row) to draw
  UINT itemAction;     // ODA_DRAWENTIRE, ODA_SELECT, ODA_FOCUS bits
  UINT itemState;      // ODS_ bits of the item
  HWND hwndItem;       // the control
  HDC hDC;             // where to draw
  RECT rcItem;         // the item's rectangle in the control's client area
  ULONG_PTR itemData;  // the item's data
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

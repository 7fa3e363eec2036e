// NMHDR: the header every WM_NOTIFY notification starts with.
//
// Rules of use:
//   - A control sends WM_NOTIFY to its parent with wParam = its id and lParam = the address
//     of a structure that begins with an NMHDR (hwndFrom = the control, idFrom = its id,
//     code = the notification code). The structure lives on the sender's stack for the
//     duration of the send only.
//   - The parent first offers the notification back to the control's own object
//     (CWnd::OnChildNotify), then looks it up in its map by code and id (ON_NOTIFY).
#pragma once

#include "platform/gui/base/win_gui_types.h"

struct NMHDR {
  HWND hwndFrom;   // the control that sends
  UINT_PTR idFrom; // its id
  UINT code;       // the notification code (negative codes stored as UINT)
};
using LPNMHDR = NMHDR*;

// CEdit: the single-line edit field ("edit" class).
//
// Rules of use:
//   - The window's text is the field's content as bytes; text the user types becomes
//     UTF-8. Text set from bytes that are not UTF-8 is shown with replacement characters
//     and read back unchanged until the user edits it.
//   - ES_READONLY: no typing; ES_AUTOHSCROLL scrolls; WS_BORDER draws a frame (without it
//     the field is flat). Cut, copy, paste and select-all work with the usual keys and
//     the context menu. The dialog selects the whole text when it moves the focus here
//     (EM_SETSEL).
#pragma once

#include "platform/gui/window/wnd.h"

class CEdit : public CWnd {
 public:
  DWORD GetSel() const;                // EM_GETSEL: MAKELONG(start, end)
};

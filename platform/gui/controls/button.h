// CButton: push buttons, check boxes and group boxes (the "button" window class).
//
// Rules of use:
//   - A member CButton is bound to its control with DDX_Control; its calls are messages
//     to the window (BM_GETCHECK, BM_SETCHECK, BM_CLICK), so they work on any button.
//   - A click (mouse, Space, Enter on a default button, mnemonic, BM_CLICK, an assistive
//     tool's Press or Toggle action) toggles an auto check box first, then sends
//     WM_COMMAND BN_CLICKED to the parent. SetCheck (BM_SETCHECK) sends nothing.
#pragma once

#include "platform/gui/window/wnd.h"

class CButton : public CWnd {
 public:
  int GetCheck() const;           // BST_CHECKED, BST_UNCHECKED (BST_INDETERMINATE)
  void SetCheck(int state);       // BM_SETCHECK
  void Click();                   // BM_CLICK: as if the user pressed it
};

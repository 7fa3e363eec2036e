// Which push button of a dialog wears the default-button frame, the dialog manager's rule:
// the push button that has the focus wears it, so the frame always shows what Enter
// presses; while the focus is on any other control, the dialog's default button
// (DM_GETDEFID) wears it again. Only the look moves: the default button's id and style
// stay the dialog's.
//
// Rules of use:
//   - FollowFocusWithDefaultFrame once per dialog, when its controls exist; the frame
//     then follows every focus change inside the dialog, by mouse, keys or program.
//   - ShowDefaultFrame after a focus change made while the dialog's window is not active
//     (the window system reports none then); GotoDlgCtrl calls it.
#pragma once

#include "platform/gui/base/win_gui_types.h"

void FollowFocusWithDefaultFrame(HWND dialog);
void ShowDefaultFrame(HWND dialog);  // the frame for the dialog's focus control now

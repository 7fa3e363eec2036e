// Moving a dialog with the keyboard, after its system menu's Move: each arrow key moves
// the window by a step, Enter keeps the new place, Escape puts it back where it was.
//
// Rules of use:
//   - StartKeyboardMove(dialog) begins the mode; while it lasts every key press goes to
//     it and nothing else sees one. A mouse click also ends it, keeping the place, and so
//     does the window going away. Starting it again while it runs does nothing.
#pragma once

#include "platform/gui/base/win_gui_types.h"

constexpr int kKeyboardMoveStep = 8;  // pixels one arrow key moves the window

void StartKeyboardMove(HWND dialog);
bool IsKeyboardMoveActive();          // the mode is running

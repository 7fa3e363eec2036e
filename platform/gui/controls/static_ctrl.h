// CStatic: static text and static icons ("static" class).
//
// Rules of use:
//   - Text statics word-wrap (SS_LEFT, SS_CENTER, SS_RIGHT) or stay on one line
//     (SS_LEFTNOWORDWRAP). '&' marks a mnemonic (not shown) unless SS_NOPREFIX; "&&"
//     shows one '&'. Alt+letter focuses the next tab stop after the static.
//   - SS_ICON shows the icon resource the template names (textId) at the standard icon
//     size; STM_SETICON / SetIcon changes it.
//   - Statics take no focus and no clicks: a click on one is a click on the dialog.
#pragma once

#include "platform/gui/window/wnd.h"

class CStatic : public CWnd {
 public:
  HICON SetIcon(HICON icon);  // STM_SETICON; returns the previous icon
};

// The list view's copy command (WM_COPY, Ctrl+C on the list): the selected row's texts,
// one per column in column order, separated by tabs, become the clipboard's text.
//
// Rules of use:
//   - The texts are read through the list, so they are exactly what its parent's display
//     callback serves; nothing of the list changes. Without a selected row nothing is
//     copied and the clipboard keeps its text.
#pragma once

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/text/cstring.h"

CString SelectedRowText(HWND list);  // "text0<TAB>text1..."; empty without a selection
BOOL CopySelectedRow(HWND list);     // TRUE when a row was copied

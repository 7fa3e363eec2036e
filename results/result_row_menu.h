// The results list's row menu: a right click on a row, or the menu key (Shift+F10) while
// the list has the focus and a row is selected, offers the row's texts for the clipboard.
//
//   Copy Path        the path alone                      (column 0)
//   Copy Row         "path<TAB>outcome", as Ctrl+C does  (WM_COPY)
//   Copy Linux Path  the file's Linux path, shell-quoted (shell_quote.h), from the
//                    list's translator; greyed where it has none for the row
//
// Rules of use:
//   - CResultListCtrl's WM_CONTEXTMENU handler calls ShowResultRowMenu; nothing of the
//     list changes. Without a selected row a keyboard request goes on to the dialog (its
//     system menu) and a click opens nothing.
#pragma once

#include "platform/gui/base/win_gui_types.h"
#include "results/linux_path.h"

class CListCtrl;

constexpr UINT ID_COPY_PATH = 0x8101;  // "Copy Path"
constexpr UINT ID_COPY_ROW = 0x8102;   // "Copy Row"
constexpr UINT ID_COPY_LINUX_PATH = 0x8103;  // "Copy Linux Path"

// Shows the menu for the selected row at screen point `at` ({-1, -1}: under the row);
// returns false when there is no selected row and so no menu. `linuxPath` gives the
// Linux path of the row's file (empty: Copy Linux Path is greyed).
bool ShowResultRowMenu(CListCtrl& list, POINT at, const LinuxPathTranslator& linuxPath);

// Reading a list view through its window's messages, as its parent's display callback
// serves the texts: what the accessibility interfaces and the copy commands see.
//
// Rules of use:
//   - `list` is a list view's window; every call reads afresh and changes nothing.
//   - A column's text is that of the sub-item the column shows, whole (any length). As
//     shown (to assistive technology, in a tooltip), it is in the shown form of
//     platform/utf8/shown_text.h: controls and bytes that are not UTF-8 as visible escapes.
//   - A row's info tip is asked of the list's parent (LVN_GETINFOTIP, list_view_types.h),
//     up to 1023 bytes; empty when the parent gives none.
#pragma once

#include <QString>
#include <vector>

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/text/cstring.h"

int ListRowCount(HWND list);
int ListColumnCount(HWND list);
UINT ListRowState(HWND list, int row);                   // LVIS_ bits of the row
int ListSelectedRow(HWND list);                          // the first selected row, or -1
CString ListCellBytes(HWND list, int row, int column);   // the column's text as bytes
QString ListCellText(HWND list, int row, int column);    // the same in its shown form
QString ListHeading(HWND list, int column);              // the column's heading
CString ListInfoTip(HWND list, int row);                 // the parent's info tip of the row
RECT ListCellRect(HWND list, int row, int column);       // client pixels of the cell

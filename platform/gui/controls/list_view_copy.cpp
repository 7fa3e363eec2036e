// Copies the list view's selected row to the clipboard.
#include "platform/gui/controls/list_view_copy.h"

#include <string>

#include "platform/gui/controls/list_view_reader.h"
#include "platform/gui/text/clipboard.h"

CString SelectedRowText(HWND list) {
  const int row = ListSelectedRow(list);
  if (row < 0) return CString();
  std::string text;
  const int columns = ListColumnCount(list);
  for (int column = 0; column < columns; ++column) {
    if (column > 0) text += '\t';
    text += ListCellBytes(list, row, column).Bytes();
  }
  return CString(std::move(text));
}

BOOL CopySelectedRow(HWND list) {
  if (ListSelectedRow(list) < 0) return FALSE;
  return SetClipboardText(SelectedRowText(list));
}

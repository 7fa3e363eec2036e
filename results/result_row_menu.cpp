// The row menu of the results list and its two copy commands.
#include "results/result_row_menu.h"

#include <QPoint>
#include <QWidget>

#include "platform/gui/controls/list_ctrl.h"
#include "platform/gui/text/clipboard.h"
#include "platform/gui/window/menu.h"

namespace {

constexpr int kPathColumn = 0;  // the column that shows the path

// The menu's entries, in order.
struct RowMenuEntry {
  UINT   id;    // command
  LPCSTR text;  // '&' marks the mnemonic
};
const RowMenuEntry kEntries[] = {
    {ID_COPY_PATH, "Copy &Path"},  // the path alone
    {ID_COPY_ROW, "Copy &Row"},    // path and outcome, tab between
};

// Where a keyboard request opens the menu: below the row's left end, on screen.
POINT UnderRow(CListCtrl& list, int row) {
  RECT bounds{};
  list.GetItemRect(row, &bounds, LVIR_BOUNDS);
  QWidget* widget = list.GetWidget();
  QPoint at(int(bounds.left) + 1, int(bounds.bottom));
  if (widget) at = widget->mapToGlobal(at);
  return POINT{at.x(), at.y()};
}

}  // namespace

bool ShowResultRowMenu(CListCtrl& list, POINT at) {
  const int row = list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return false;
  if (at.x == -1 && at.y == -1) at = UnderRow(list, row);
  CMenu menu;
  for (const RowMenuEntry& entry : kEntries) menu.AppendMenu(MF_STRING, entry.id, entry.text);
  switch (TrackPopupMenu(menu, int(at.x), int(at.y), list.GetSafeHwnd())) {
    case ID_COPY_PATH:
      SetClipboardText(list.GetItemText(row, kPathColumn));
      break;
    case ID_COPY_ROW:
      list.SendMessage(WM_COPY);
      break;
    default:
      break;  // closed without a choice
  }
  return true;
}

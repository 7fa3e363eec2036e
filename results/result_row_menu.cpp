// The row menu of the results list and its three copy commands.
#include "results/result_row_menu.h"

#include <optional>
#include <string>

#include <QPoint>
#include <QWidget>

#include "platform/gui/controls/list_ctrl.h"
#include "platform/gui/text/clipboard.h"
#include "platform/gui/window/menu.h"
#include "results/shell_quote.h"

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
    {ID_COPY_LINUX_PATH, "Copy &Linux Path"},  // the file's path on this system, quoted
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

bool ShowResultRowMenu(CListCtrl& list, POINT at, const LinuxPathTranslator& linuxPath) {
  const int row = list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return false;
  if (at.x == -1 && at.y == -1) at = UnderRow(list, row);
  std::optional<std::string> path;
  if (linuxPath) path = linuxPath(list.GetItemText(row, kPathColumn).Bytes());
  CMenu menu;
  for (const RowMenuEntry& entry : kEntries) {
    const bool greyed = entry.id == ID_COPY_LINUX_PATH && !path;
    menu.AppendMenu(greyed ? MF_STRING | MF_GRAYED : MF_STRING, entry.id, entry.text);
  }
  switch (TrackPopupMenu(menu, int(at.x), int(at.y), list.GetSafeHwnd())) {
    case ID_COPY_PATH:
      SetClipboardText(list.GetItemText(row, kPathColumn));
      break;
    case ID_COPY_ROW:
      list.SendMessage(WM_COPY);
      break;
    case ID_COPY_LINUX_PATH:
      if (path) SetClipboardText(CString(ShellQuoted(*path)));
      break;
    default:
      break;  // closed without a choice
  }
  return true;
}

// Reads rows, states, texts and cells of a list view through its messages.
#include "platform/gui/controls/list_view_reader.h"

#include "platform/gui/controls/list_ctrl.h"
#include "platform/gui/controls/list_view_types.h"
#include "platform/gui/window/wnd.h"
#include "platform/utf8/shown_text.h"

namespace {

constexpr int kHeadingBuffer = 256;   // bytes for a column heading
constexpr int kInfoTipBuffer = 1024;  // bytes for a row's info tip

CListCtrl* ControlOf(HWND list) { return dynamic_cast<CListCtrl*>(CWnd::FromHandle(list)); }

// The sub-item that `column` shows, or -1 for no such column.
int SubItemOf(HWND list, int column) {
  LVCOLUMN info{};
  info.mask = LVCF_SUBITEM;
  if (!::SendMessage(list, LVM_GETCOLUMN, WPARAM(column), reinterpret_cast<LPARAM>(&info))) return -1;
  return info.iSubItem;
}

}  // namespace

int ListRowCount(HWND list) { return IsWindow(list) ? int(::SendMessage(list, LVM_GETITEMCOUNT)) : 0; }

int ListColumnCount(HWND list) {
  int count = 0;
  LVCOLUMN info{};
  info.mask = LVCF_WIDTH;
  while (IsWindow(list) &&
         ::SendMessage(list, LVM_GETCOLUMN, WPARAM(count), reinterpret_cast<LPARAM>(&info)))
    ++count;
  return count;
}

UINT ListRowState(HWND list, int row) {
  return IsWindow(list) ? UINT(::SendMessage(list, LVM_GETITEMSTATE, WPARAM(row), LVIS_STATEMASK)) : 0;
}

int ListSelectedRow(HWND list) {
  return IsWindow(list) ? int(::SendMessage(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)) : -1;
}

CString ListCellBytes(HWND list, int row, int column) {
  CListCtrl* control = ControlOf(list);
  const int subItem = SubItemOf(list, column);
  if (!control || subItem < 0 || row < 0 || row >= ListRowCount(list)) return CString();
  return control->GetItemText(row, subItem);
}

QString ListCellText(HWND list, int row, int column) {
  return QString::fromStdString(ShownText(ListCellBytes(list, row, column).Bytes()));
}

QString ListHeading(HWND list, int column) {
  char buffer[kHeadingBuffer] = {};
  LVCOLUMN info{};
  info.mask = LVCF_TEXT;
  info.pszText = buffer;
  info.cchTextMax = kHeadingBuffer;
  if (!IsWindow(list) || !::SendMessage(list, LVM_GETCOLUMN, WPARAM(column), reinterpret_cast<LPARAM>(&info)))
    return QString();
  return CString(buffer).ToDisplayText();
}

CString ListInfoTip(HWND list, int row) {
  const HWND parent = IsWindow(list) ? ::GetParent(list) : nullptr;
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!parent || !::SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) return CString();
  char buffer[kInfoTipBuffer] = {};
  NMLVGETINFOTIP info{};
  info.hdr.hwndFrom = list;
  info.hdr.idFrom = UINT_PTR(::GetDlgCtrlID(list));
  info.hdr.code = UINT(LVN_GETINFOTIP);
  info.pszText = buffer;
  info.cchTextMax = kInfoTipBuffer;
  info.iItem = row;
  info.lParam = item.lParam;
  ::SendMessage(parent, WM_NOTIFY, WPARAM(info.hdr.idFrom), reinterpret_cast<LPARAM>(&info));
  buffer[kInfoTipBuffer - 1] = '\0';
  return CString(buffer);
}

RECT ListCellRect(HWND list, int row, int column) {
  RECT cell{};
  cell.left = LVIR_BOUNDS;
  if (!IsWindow(list) || !::SendMessage(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&cell)))
    return RECT{};
  LVCOLUMN info{};
  info.mask = LVCF_WIDTH;
  for (int before = 0; before < column; ++before) {
    ::SendMessage(list, LVM_GETCOLUMN, WPARAM(before), reinterpret_cast<LPARAM>(&info));
    cell.left += info.cx;
  }
  ::SendMessage(list, LVM_GETCOLUMN, WPARAM(column), reinterpret_cast<LPARAM>(&info));
  cell.right = cell.left + info.cx;
  return cell;
}

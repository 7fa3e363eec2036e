// One list-view cell for assistive technology: its text, place and the row's states.
#include "platform/gui/controls/list_view_cell_accessible.h"

#include <QWindow>

#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/list_view_reader.h"
#include "platform/gui/controls/list_view_types.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

ListViewCellAccessible::ListViewCellAccessible(QWidget* list, int row, int column)
    : m_list(list), m_row(row), m_column(column) {}

HWND ListViewCellAccessible::List() const {
  HWND hwnd = m_list ? HandleOfWidget(m_list) : nullptr;
  return hwnd && WidgetOf(hwnd) == m_list ? hwnd : nullptr;
}

bool ListViewCellAccessible::isValid() const {
  HWND list = List();
  return list && m_row < ListRowCount(list) && m_column < ListColumnCount(list);
}

QWindow* ListViewCellAccessible::window() const {
  return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ListViewCellAccessible::parent() const {
  return m_list ? QAccessible::queryAccessibleInterface(m_list) : nullptr;
}

QString ListViewCellAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Description) return ListInfoTip(List(), m_row).ToDisplayText();
  if (t != QAccessible::Name && t != QAccessible::Value) return QString();
  return ListCellText(List(), m_row, m_column);
}

QRect ListViewCellAccessible::rect() const {
  HWND list = List();
  if (!list) return QRect();
  const RECT cell = ListCellRect(list, m_row, m_column);
  const int border = (GetWindowStyle(list) & WS_BORDER) ? 1 : 0;  // client area inside it
  const QPoint topLeft = m_list->mapToGlobal(QPoint(cell.left + border, cell.top + border));
  return QRect(topLeft.x(), topLeft.y(), cell.right - cell.left, cell.bottom - cell.top);
}

QAccessible::State ListViewCellAccessible::state() const {
  QAccessible::State state;
  HWND list = List();
  if (!list) {
    state.invalid = true;
    return state;
  }
  const UINT bits = ListRowState(list, m_row);
  state.selectable = true;
  state.focusable = true;
  state.selected = (bits & LVIS_SELECTED) != 0;
  state.focused = (bits & LVIS_FOCUSED) && m_list->hasFocus();
  state.active = state.focused;
  const int top = int(::SendMessage(list, LVM_GETTOPINDEX));
  const int perPage = int(::SendMessage(list, LVM_GETCOUNTPERPAGE));
  if (m_row < top || m_row > top + perPage) state.offscreen = true;  // scrolled away
  if (!m_list->isEnabled()) state.disabled = true;
  return state;
}

void* ListViewCellAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
  return nullptr;
}

bool ListViewCellAccessible::isSelected() const {
  return (ListRowState(List(), m_row) & LVIS_SELECTED) != 0;
}

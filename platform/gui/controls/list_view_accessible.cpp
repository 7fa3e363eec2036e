// The list view as an accessible table: rows and cells read through the list, and the
// list's changes sent on as accessibility events.
#include "platform/gui/controls/list_view_accessible.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <set>

#include "platform/gui/controls/accessible_events.h"
#include "platform/gui/controls/control_label.h"
#include "platform/gui/controls/list_view_cell_accessible.h"
#include "platform/gui/controls/list_view_reader.h"
#include "platform/gui/controls/list_view_types.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

// The live tables by widget, so the list's reports reach them whether or not an
// assistive technology is listening.
std::map<const QWidget*, ListViewAccessible*>& LiveTables() {
  static std::map<const QWidget*, ListViewAccessible*> tables;
  return tables;
}

ListViewAccessible* TableOf(const QWidget* list) {
  auto it = LiveTables().find(list);
  return it == LiveTables().end() ? nullptr : it->second;
}

}  // namespace

ListViewAccessible::ListViewAccessible(QWidget* list) : QAccessibleWidget(list, QAccessible::Table) {
  LiveTables()[list] = this;
}

ListViewAccessible::~ListViewAccessible() {
  for (auto it = LiveTables().begin(); it != LiveTables().end(); ++it) {
    if (it->second == this) {
      LiveTables().erase(it);
      break;
    }
  }
  DropCells();
}

HWND ListViewAccessible::Self() const {
  HWND hwnd = HandleOfWidget(widget());
  return hwnd && WidgetOf(hwnd) == widget() ? hwnd : nullptr;
}

QStringList ListViewAccessible::actionNames() const {
  return QAccessibleWidget::actionNames() << showMenuAction();
}

void ListViewAccessible::doAction(const QString& name) {
  if (name != showMenuAction()) return QAccessibleWidget::doAction(name);
  // the menu runs its own loop: open it after the caller has had its answer
  QPointer<QWidget> list(widget());
  QTimer::singleShot(0, list, [list] {
    const HWND self = list ? HandleOfWidget(list) : nullptr;
    if (self) ::SendMessage(self, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(self), LPARAM(-1));
  });
}

QString ListViewAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return LabelTextOf(Self());
  return QAccessibleWidget::text(t);
}

QAccessible::State ListViewAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.selectable = true;
  const DWORD style = GetWindowStyle(Self());
  state.multiSelectable = !(style & LVS_SINGLESEL);
  return state;
}

void* ListViewAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

// children: the cells, row by row

int ListViewAccessible::childCount() const { return rowCount() * columnCount(); }

QAccessibleInterface* ListViewAccessible::child(int index) const {
  const int columns = columnCount();
  if (index < 0 || columns == 0) return nullptr;
  return cellAt(index / columns, index % columns);
}

int ListViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  if (!cell || cell->table() != this) return -1;
  return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* ListViewAccessible::childAt(int x, int y) const {
  const int rows = rowCount(), columns = columnCount();
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      QAccessibleInterface* cell = cellAt(row, column);
      if (cell && cell->rect().contains(x, y)) return cell;
    }
  }
  return nullptr;
}

QAccessibleInterface* ListViewAccessible::focusChild() const {
  const int focused = int(::SendMessage(Self(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED));
  if (focused < 0 || !widget()->hasFocus()) return nullptr;
  return cellAt(focused, 0);
}

// the table

QAccessibleInterface* ListViewAccessible::cellAt(int row, int column) const {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
  auto it = m_cells.find({row, column});
  if (it != m_cells.end()) return QAccessible::accessibleInterface(it->second);
  auto* cell = new ListViewCellAccessible(widget(), row, column);
  m_cells[{row, column}] = QAccessible::registerAccessibleInterface(cell);
  return cell;
}

std::vector<int> ListViewAccessible::SelectedRowList() const {
  std::vector<int> rows;
  const HWND self = Self();
  for (int row = int(::SendMessage(self, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); row >= 0;
       row = int(::SendMessage(self, LVM_GETNEXTITEM, WPARAM(row), LVNI_SELECTED)))
    rows.push_back(row);
  return rows;
}

int ListViewAccessible::selectedCellCount() const { return selectedRowCount() * columnCount(); }

QList<QAccessibleInterface*> ListViewAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  for (int row : SelectedRowList())
    for (int column = 0; column < columnCount(); ++column) cells.append(cellAt(row, column));
  return cells;
}

QString ListViewAccessible::columnDescription(int column) const { return ListHeading(Self(), column); }

int ListViewAccessible::selectedRowCount() const { return int(SelectedRowList().size()); }

int ListViewAccessible::columnCount() const { return ListColumnCount(Self()); }

int ListViewAccessible::rowCount() const { return ListRowCount(Self()); }

QList<int> ListViewAccessible::selectedRows() const {
  QList<int> rows;
  for (int row : SelectedRowList()) rows.append(row);
  return rows;
}

bool ListViewAccessible::isRowSelected(int row) const {
  return (ListRowState(Self(), row) & LVIS_SELECTED) != 0;
}

bool ListViewAccessible::selectRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  LVITEM item{};
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  return ::SendMessage(Self(), LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item)) != 0;
}

bool ListViewAccessible::unselectRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  LVITEM item{};
  item.stateMask = LVIS_SELECTED;
  return ::SendMessage(Self(), LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item)) != 0;
}

void ListViewAccessible::modelChange(QAccessibleTableModelChangeEvent*) { DropCells(); }

void ListViewAccessible::DropCells() {
  std::map<std::pair<int, int>, QAccessible::Id> cells;
  cells.swap(m_cells);
  for (const auto& entry : cells) QAccessible::deleteAccessibleInterface(entry.second);
}

// the list's reports

void ListViewRowsChanged(QWidget* list, QAccessibleTableModelChangeEvent::ModelChangeType change,
                         int firstRow, int lastRow) {
  if (ListViewAccessible* table = TableOf(list)) table->DropCells();
  if (!AccessibleEventsWanted()) return;
  QAccessibleTableModelChangeEvent event(list, change);
  event.setFirstRow(firstRow);
  event.setLastRow(lastRow);
  SendAccessibleEvent(&event);
}

void ListViewStatesChanged(QWidget* list, const std::vector<ListViewStateChange>& changes) {
  ListViewAccessible* table = TableOf(list);
  if (!table || !AccessibleEventsWanted()) return;
  std::set<int> rows;
  for (const ListViewStateChange& change : changes) rows.insert(change.row);
  for (int row : rows) {
    for (int column = 0; column < table->columnCount(); ++column) {
      QAccessibleInterface* cell = table->cellAt(row, column);
      if (!cell) continue;
      QAccessible::State changed;
      changed.selected = true;
      changed.focused = true;
      QAccessibleStateChangeEvent event(cell, changed);
      SendAccessibleEvent(&event);
    }
  }
  ListViewFocusChanged(list);
}

void ListViewFocusChanged(QWidget* list) {
  ListViewAccessible* table = TableOf(list);
  if (!table || !AccessibleEventsWanted() || !list->hasFocus()) return;
  if (QAccessibleInterface* cell = table->focusChild()) {
    QAccessibleEvent event(cell, QAccessible::Focus);
    SendAccessibleEvent(&event);
  }
}

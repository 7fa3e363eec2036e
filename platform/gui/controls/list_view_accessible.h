// What assistive technology learns of a list view: a table named by its label
// (control_label.h) with one row per list row and one cell per column, whose texts are
// read through the list (and so from its parent's display callback) each time they are
// asked for, each cell described by its row's info tip (LVN_GETINFOTIP), and the changes
// of rows, selection and focus as accessibility events.
//
//   table "Results"
//     cell (0, 0) "C:\Work\Plan.txt"   cell (0, 1) " - deleted"      <- row 0, the top row
//     cell (1, 0) ...                  cell (1, 1) ...
//
// Rules of use:
//   - Made by the layer's accessibility factory for a list view's widget; Qt's
//     accessibility cache owns it and the cells it hands out.
//   - The list view reports its changes with the three calls at the bottom; each drops
//     the cells handed out so far when rows move, so no cell names a row it no longer is.
//   - Its actions are the widget's and "ShowMenu": the list's own menu, as the menu key
//     opens it (WM_CONTEXTMENU from the keyboard), soon after the request has returned.
#pragma once

#include <QAccessibleWidget>
#include <map>
#include <utility>
#include <vector>

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/controls/list_view_rows.h"

class ListViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ListViewAccessible(QWidget* list);
  ~ListViewAccessible() override;

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // the actions
  QStringList actionNames() const override;
  void doAction(const QString& name) override;

  // the table interface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;  // the heading
  QString rowDescription(int) const override { return QString(); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override;
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override;
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

  void DropCells();  // forgets every cell handed out (rows moved)

 private:
  HWND Self() const;
  std::vector<int> SelectedRowList() const;

  mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;  // (row, column) -> cell
};

// The list view's reports. `list` is its widget.
void ListViewRowsChanged(QWidget* list, QAccessibleTableModelChangeEvent::ModelChangeType change,
                         int firstRow, int lastRow);         // inserted, removed, reset
void ListViewStatesChanged(QWidget* list, const std::vector<ListViewStateChange>& changes);
void ListViewFocusChanged(QWidget* list);                    // the list gained or lost focus

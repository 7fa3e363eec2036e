// One cell of a list view as assistive technology sees it: the text of a row's column,
// read through the list when asked, the row's info tip as its description, and the row's
// selected and focused states.
//
// Rules of use:
//   - Handed out by ListViewAccessible, which registers it with Qt's accessibility cache
//     and deletes it when rows move; it names its row by index.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "platform/gui/base/win_gui_types.h"

class ListViewCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  ListViewCellAccessible(QWidget* list, int row, int column);

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // the cell interface
  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return m_column; }
  int rowIndex() const override { return m_row; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  HWND List() const;  // the list view's window, or null once it is gone

  QPointer<QWidget> m_list;  // the list view's widget
  int m_row;                 // the row, by index
  int m_column;              // the column, by index
};

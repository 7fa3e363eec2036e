// The list view's window: a Qt widget with a header of resizable columns, a vertical
// scroll bar and owner-drawn rows, which implements the list-view messages.
//
// Layout, in the widget's pixels (b = 1 with WS_BORDER, else 0):
//
//   +-b-------------------------------+--+
//   | header (columns, user-sizable)  |  |   the client area starts inside the border;
//   |---------------------------------|sb|   rows sit below the header, row i at
//   | row top                         |  |   header + (i - top) * rowHeight;
//   | row top + 1                     |  |   the scroll bar shows while rows overflow
//   +---------------------------------+--+
//
// Draw actions sent with WM_DRAWITEM (to the parent, which reflects them to DrawItem):
//   ODA_DRAWENTIRE  every visible row that a paint covers and that has no change pending
//                   (shown, exposed, scrolled, resized, rows inserted or removed, a column
//                   width changed)
//   ODA_SELECT      a row whose LVIS_SELECTED (or LVIS_DROPHILITED) bit changed; on focus
//                   in and out also every selected row other than the focused one, whose
//                   highlight follows the focus
//   ODA_FOCUS       a row whose LVIS_FOCUSED bit changed, and the focused row on focus in
//                   and out
// A row that changed both ways gets one request with both bits. While the list has the
// focus and no row is focused, the widget itself draws the focus frame inside the rows area. Every request is made
// inside the widget's paint event with a device context over its painter, in client
// coordinates, and rows are erased to the window colour first.
//
// Rules of use:
//   - Made by the "SysListView32" factory (list_ctrl.cpp); its messages arrive through
//     CListCtrl::DefWindowProc, which calls HandleMessage.
//   - Texts are asked of the parent at need (LVN_GETDISPINFO); none is kept.
//   - Ctrl+C sends WM_COPY and a right click WM_CONTEXTMENU to the list's own window, so
//     its object may take them (list_view_copy.h copies the selected row). Changes of
//     rows, states and focus are reported to the accessible table (list_view_accessible.h).
//   - A row with a column text too wide for its column's visible part shows the texts of
//     all its columns in full, one per line, in a tooltip, each in its shown form
//     (platform/utf8/shown_text.h); painting is not changed.
#pragma once

#include <QWidget>
#include <map>

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/controls/list_view_rows.h"

class QHeaderView;
class QScrollBar;
class QStandardItemModel;

class ListViewWidget : public QWidget {
 public:
  ListViewWidget(QWidget* parent, DWORD style);
  ~ListViewWidget() override;

  // Handles a list-view message; *handled false for messages that are not the class's.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

  int RowHeight() const;         // every row's height in pixels
  QHeaderView* Header() const { return m_header; }  // the column header

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;  // -> WM_CONTEXTMENU
  bool event(QEvent* event) override;         // tooltips of clipped rows

 private:
  // geometry, client coordinates unless named otherwise
  int HeaderHeight() const;
  int ClientWidth() const;
  int ClientHeight() const;
  int CountPerPage() const;                   // whole rows that fit below the header
  RECT RowBounds(int row) const;              // LVIR_BOUNDS
  QRect ToWidget(const RECT& r) const;        // client rectangle in widget pixels
  int RowAt(QPoint widgetPos) const;          // the row under a point, or -1
  void Relayout();                            // header, scroll bar, top row
  void ScrollTo(int top);
  void EnsureVisible(int row);

  // painting
  void Redraw(int row, UINT action);          // asks for `action` on `row` at next paint
  void RedrawAll();                           // every row: ODA_DRAWENTIRE
  void Apply(const std::vector<ListViewStateChange>& changes);
  void FocusChanged();
  void DrawRow(QPainter& painter, int row, UINT action);

  // messages
  HWND Self() const;
  int FillText(int row, int subItem, LPSTR buffer, int size);  // bytes written
  LRESULT InsertItem(const void* item);
  LRESULT GetItem(void* item);
  LRESULT SetItem(const void* item);
  LRESULT GetItemRect(int row, RECT* rect) const;
  LRESULT InsertColumn(int index, const void* column);
  LRESULT GetColumn(int index, void* column) const;
  LRESULT SetColumnWidth(int index, int width);
  void SelectByKey(int key);
  QString ClippedRowTip(int row);             // the row's texts when one is clipped, else empty

  const DWORD m_style;                    // the LVS_ and WS_ bits it was made with
  const int m_border;                     // frame width: 1 with WS_BORDER
  ListViewRows m_rows;                    // rows and columns
  int m_top = 0;                          // first visible row
  std::map<int, UINT> m_pending;          // row -> draw action asked for the next paint
  bool m_entire = true;                   // next paint draws every row whole
  QStandardItemModel* m_headings;         // the header's model: one column per column
  QHeaderView* m_header;                  // the header row
  QScrollBar* m_scroll;                   // the vertical scroll bar
  bool m_syncingHeader = false;           // the header is being set from the columns
};

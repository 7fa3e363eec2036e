// The list view's window: a Qt widget with a header of resizable columns, a vertical
// scroll bar and owner-drawn rows, which implements the list-view messages.
//
// Layout, in the widget's pixels (b = 1 with WS_BORDER, else 0):
//
//   +-b-------------------------------+--+
//   | header (columns, user-sizable)  |  |   the client area starts inside the border;
//   |---------------------------------|sb|   rows sit below the header, row i at
//   | row top                         |  |   header + (i - top) * rowHeight, and start
//   | row top + 1                     |  |   at x = -left; the vertical bar shows while
//   |---------------------------------+--|   rows overflow, the horizontal one while the
//   | horizontal scroll bar           |  |   columns are wider than the client area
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
//   - Keys, as report views take them: the arrows Up and Down, Home, End and the page keys
//     move focus and selection to a row; with Ctrl they move the focus row alone. Space
//     selects the focus row, Ctrl+Space toggles its selection. Left and Right scroll
//     sideways.
//   - Ctrl+C sends WM_COPY and a right click WM_CONTEXTMENU to the list's own window, so
//     its object may take them (list_view_copy.h copies the selected row). Changes of
//     rows, states and focus are reported to the accessible table (list_view_accessible.h).
//   - A row with a column text too wide for its column's visible part, or with an info
//     tip from the parent (LVN_GETINFOTIP), shows the texts of all its columns in full, one
//     per line, each in its shown form (platform/utf8/shown_text.h), and then the info tip,
//     in a tooltip; painting is not changed. A line wider than the screen is folded onto
//     further lines (fold_lines.h).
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
  int BarExtent() const;                      // a scroll bar's thickness
  int CountPerPage() const;                   // whole rows that fit below the header
  RECT RowBounds(int row) const;              // LVIR_BOUNDS
  QRect ToWidget(const RECT& r) const;        // client rectangle in widget pixels
  int RowAt(QPoint widgetPos) const;          // the row under a point, or -1
  void Relayout();                            // header, scroll bars, top row, left edge
  void ColumnsChanged();                      // a width, or the columns: relayout and redraw
  void ScrollTo(int top);
  void ScrollSideways(int left);              // the pixel of the rows at the client's left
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
  void MoveByKey(int key, bool focusOnly);    // an arrow, Home, End or page key
  void SelectFocusedByKey(bool toggle);       // Space: select the focus row; Ctrl: toggle it
  QString RowTip(int row);                    // the row's texts and info tip, or empty
  QString FoldedToScreen(const QString& tip, QPoint globalPos) const;  // lines that fit the screen
  static QString AsPlainTip(const QString& tip);  // a tip that draws no markup of a name

  const DWORD m_style;                    // the LVS_ and WS_ bits it was made with
  const int m_border;                     // frame width: 1 with WS_BORDER
  ListViewRows m_rows;                    // rows and columns
  int m_top = 0;                          // first visible row
  int m_left = 0;                         // pixels the rows are scrolled sideways
  std::map<int, UINT> m_pending;          // row -> draw action asked for the next paint
  bool m_entire = true;                   // next paint draws every row whole
  QStandardItemModel* m_headings;         // the header's model: one column per column
  QHeaderView* m_header;                  // the header row
  QScrollBar* m_scroll;                   // the vertical scroll bar
  QScrollBar* m_sideways;                 // the horizontal scroll bar
  bool m_syncingHeader = false;           // the header is being set from the columns
};

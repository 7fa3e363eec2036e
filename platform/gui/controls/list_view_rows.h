// The list view's data: its rows (state, image, item parameter, text marker) and columns
// (heading, alignment, width, sub-item), with the single-selection and focus rules.
//
// Rules of use:
//   - Rows are addressed by index; inserting or deleting moves the later rows.
//   - At most one row has LVIS_FOCUSED. With single selection at most one row has
//     LVIS_SELECTED: selecting a row clears the others.
//   - Every change of state reports which rows changed which bits, so the view can ask
//     for the matching draw actions.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/gui/base/win_gui_types.h"

// One row as the list keeps it.
struct ListViewRow {
  UINT state = 0;          // LVIS_ bits
  int image = 0;           // image index
  LPARAM param = 0;        // item parameter
  bool callback = true;    // texts come from the parent (LPSTR_TEXTCALLBACK)
  std::string text;        // the row's own text when not a callback row
};

// One column.
struct ListViewColumn {
  int format = 0;          // LVCFMT_ alignment of the heading
  int width = 0;           // width in pixels
  std::string heading;     // heading text
  int subItem = 0;         // the sub-item it shows
};

// A row whose state bits changed.
struct ListViewStateChange {
  int row;      // index
  UINT bits;    // the LVIS_ bits that changed
};

class ListViewRows {
 public:
  explicit ListViewRows(bool singleSelection) : m_single(singleSelection) {}

  // rows
  int Count() const { return int(m_rows.size()); }
  bool Valid(int row) const { return row >= 0 && row < Count(); }
  const ListViewRow& Row(int row) const { return m_rows[std::size_t(row)]; }
  ListViewRow& Row(int row) { return m_rows[std::size_t(row)]; }
  // Inserts at `index` (past the end: appended); returns the index, -1 when refused (a
  // negative index, no memory). State bits go in through SetState, so the rules hold.
  int Insert(int index, ListViewRow row, std::vector<ListViewStateChange>* changes);
  bool Delete(int row);
  void Clear();

  // state: sets the `mask` bits of `row` (-1: every row) to those of `state`
  std::vector<ListViewStateChange> SetState(int row, UINT state, UINT mask);
  int Find(int after, UINT state) const;  // next row after `after` having all `state` bits; -1
  int Focused() const;                    // the LVIS_FOCUSED row, or -1
  // Moves focus and selection to `row` alone (a click or a key); returns the changes.
  std::vector<ListViewStateChange> SelectOnly(int row);

  // columns
  int ColumnCount() const { return int(m_columns.size()); }
  bool ValidColumn(int c) const { return c >= 0 && c < ColumnCount(); }
  const ListViewColumn& Column(int c) const { return m_columns[std::size_t(c)]; }
  ListViewColumn& Column(int c) { return m_columns[std::size_t(c)]; }
  int InsertColumn(int index, ListViewColumn column);  // index used, -1 when refused
  bool DeleteColumn(int c);
  int TotalWidth() const;                              // all columns' widths

 private:
  void Change(int row, UINT state, UINT mask, std::vector<ListViewStateChange>& out);

  bool m_single;                          // LVS_SINGLESEL
  std::deque<ListViewRow> m_rows;         // in index order; new rows mostly go on top
  std::vector<ListViewColumn> m_columns;  // in index order
};

// Rows, columns and the selection and focus rules of the list view.
#include "platform/gui/controls/list_view_rows.h"

#include <new>
#include <utility>

#include "platform/gui/controls/list_view_types.h"

int ListViewRows::Insert(int index, ListViewRow row, std::vector<ListViewStateChange>* changes) {
  if (index < 0) return -1;
  if (index > Count()) index = Count();
  const UINT state = row.state & LVIS_STATEMASK;
  row.state = 0;
  try {
    m_rows.insert(m_rows.begin() + index, std::move(row));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  std::vector<ListViewStateChange> set = SetState(index, state, LVIS_STATEMASK);
  if (changes != nullptr) *changes = std::move(set);
  return index;
}

bool ListViewRows::Delete(int row) {
  if (!Valid(row)) return false;
  m_rows.erase(m_rows.begin() + row);
  return true;
}

void ListViewRows::Clear() { m_rows.clear(); }

void ListViewRows::Change(int row, UINT state, UINT mask, std::vector<ListViewStateChange>& out) {
  ListViewRow& r = Row(row);
  const UINT next = (r.state & ~mask) | (state & mask);
  const UINT bits = (r.state ^ next) & LVIS_STATEMASK;
  r.state = next & LVIS_STATEMASK;
  if (bits == 0) return;
  for (ListViewStateChange& c : out)
    if (c.row == row) {
      c.bits |= bits;
      return;
    }
  out.push_back({row, bits});
}

std::vector<ListViewStateChange> ListViewRows::SetState(int row, UINT state, UINT mask) {
  std::vector<ListViewStateChange> out;
  mask &= LVIS_STATEMASK;
  if (row == -1) {
    // every row: focus can be cleared everywhere but given to one row only
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) mask &= ~LVIS_FOCUSED;
    if (m_single && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED)) mask &= ~LVIS_SELECTED;
    for (int i = 0; i < Count(); ++i) Change(i, state, mask, out);
    return out;
  }
  if (!Valid(row)) return out;
  // the rules: one focused row; one selected row under single selection
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
    for (int i = 0; i < Count(); ++i)
      if (i != row) Change(i, 0, LVIS_FOCUSED, out);
  if (m_single && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED))
    for (int i = 0; i < Count(); ++i)
      if (i != row) Change(i, 0, LVIS_SELECTED, out);
  Change(row, state, mask, out);
  return out;
}

std::vector<ListViewStateChange> ListViewRows::SelectOnly(int row) {
  std::vector<ListViewStateChange> out;
  for (int i = 0; i < Count(); ++i)
    if (i != row) Change(i, 0, LVIS_SELECTED | LVIS_FOCUSED, out);
  if (Valid(row)) Change(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, out);
  return out;
}

int ListViewRows::Find(int after, UINT state) const {
  for (int i = after < -1 ? 0 : after + 1; i < Count(); ++i)
    if ((Row(i).state & state) == state) return i;
  return -1;
}

int ListViewRows::InsertColumn(int index, ListViewColumn column) {
  if (index < 0) return -1;
  if (index > ColumnCount()) index = ColumnCount();
  try {
    m_columns.insert(m_columns.begin() + index, std::move(column));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return index;
}

bool ListViewRows::DeleteColumn(int c) {
  if (!ValidColumn(c)) return false;
  m_columns.erase(m_columns.begin() + c);
  return true;
}

int ListViewRows::TotalWidth() const {
  int total = 0;
  for (const ListViewColumn& c : m_columns) total += c.width;
  return total;
}

int ListViewRows::Focused() const { return Find(-1, LVIS_FOCUSED); }

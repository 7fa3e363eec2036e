// CResultListCtrl: the owner-drawn results list, each row drawn in the look chosen for it.
#include "results/result_list_ctrl.h"

#include <cstdlib>

#include "platform/gui/draw/cdc.h"
#include "platform/gui/window/message_map.h"
#include "platform/utf8/shown_text.h"
#include "results/result_row_menu.h"

namespace {

// Columns 0 and 1 are the ones drawn. The success flag sits at index 2, right behind them, so a
// third visible column would need the flag moved.
constexpr int kColumnCount = 2;         // 0: path, 1: outcome
constexpr int kSuccessSubItem = 2;      // hidden sub-item: "1" or "0"
// Text is centred across the cell only; without DT_VCENTER it stays at the cell's top.
constexpr UINT kTextFormat = DT_CENTER | DT_SINGLELINE;

}  // namespace

BEGIN_MESSAGE_MAP(CResultListCtrl, CListCtrl)
  ON_WM_CONTEXTMENU()  // the row menu: Copy Path, Copy Row, Copy Linux Path
END_MESSAGE_MAP()

void CResultListCtrl::OnContextMenu(CWnd*, POINT point) {
  // A request from the keyboard carries the point (-1, -1) instead of a mouse position.
  const bool fromKeyboard = point.x == -1 && point.y == -1;
  // The menu is tried first in every case. Only a keyboard request that found no row is passed on;
  // a mouse click without a row ends here.
  if (!ShowResultRowMenu(*this, point, m_linuxPath) && fromKeyboard) Default();  // no row: the dialog's
}

CResultListCtrl::~CResultListCtrl() = default;

// Gathers the row's state and outcome, lets ChooseRowLook pick one look, and hands over to that
// look's routine.
void CResultListCtrl::DrawItem(LPDRAWITEMSTRUCT request) {
  const int item = int(request->itemID);

  // row state
  LVITEM state{};
  state.mask = LVIF_STATE;
  state.iItem = item;
  state.iSubItem = 0;
  // The list fills in only the state bits named by this mask, so the focus, selection and drop
  // bits tested below must be covered by it.
  state.stateMask = 0xFFFF;
  SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&state));
  // An empty or non-numeric flag gives 0, so such a row is treated as a failed delete.
  const bool success = std::atoi(GetItemText(item, kSuccessSubItem)) != 0;

  // choose
  const bool listHasFocus = CWnd::FromHandle(::GetFocus()) == this;
  // Selection by itself counts only while the list has the focus; a drop target counts regardless.
  const bool highlight = (state.state & LVIS_DROPHILITED) ||
                         ((state.state & LVIS_SELECTED) && listHasFocus) ||
                         (GetStyle() & LVS_SHOWSELALWAYS);
  const RowLook look = ChooseRowLook(
      {request->itemAction, listHasFocus, (state.state & LVIS_FOCUSED) != 0, highlight});

  // draw
  RECT bounds{};
  GetItemRect(item, &bounds, LVIR_BOUNDS);
  CDC* dc = CDC::FromHandle(request->hDC);
  // The plain look gets no bounds because it fills cell by cell, and the inactive look gets no
  // outcome because it does not show one.
  switch (look) {
    case RowLook::Focused:     DrawFocusedLook(*dc, item, success, bounds); break;
    case RowLook::Highlighted: DrawHighlightedLook(*dc, item, success, bounds); break;
    case RowLook::Plain:       DrawPlainLook(*dc, item, success); break;
    case RowLook::Inactive:    DrawInactiveLook(*dc, item, bounds); break;
  }
}

// The left edge is the row's own plus the widths of the columns before. With a row starting at 0
// and widths 200 and 50, column 1 spans 200 to 250, or 201 to 249 as the inner cell. This relies
// on the columns being shown in index order.
RECT CResultListCtrl::GetColumnRect(int item, int column, BYTE full) {
  RECT cell{};
  GetItemRect(item, &cell, LVIR_BOUNDS);
  LVCOLUMN info{};
  info.mask = LVCF_WIDTH;
  for (int before = 0; before < column; ++before) {
    SendMessage(LVM_GETCOLUMN, WPARAM(before), reinterpret_cast<LPARAM>(&info));
    cell.left += info.cx;
  }
  SendMessage(LVM_GETCOLUMN, WPARAM(column), reinterpret_cast<LPARAM>(&info));
  cell.right = cell.left + info.cx;
  if (!full) {
    cell.left += 1;
    cell.top += 1;
    cell.right -= 1;
    cell.bottom -= 1;
  }
  return cell;
}

// The fill comes first, since it would cover anything drawn before it.
void CResultListCtrl::DrawFocusedLook(CDC& dc, int item, bool success, RECT bounds) {
  const LookColours colours = RowLookColours(RowLook::Focused, success);
  dc.FillSolidRect(&bounds, colours.fill);
  dc.SetTextColor(colours.text);
  dc.DrawFocusRect(&bounds);
  for (int column = 0; column < kColumnCount; ++column) {
    DrawCellText(dc, item, column, GetColumnRect(item, column, FALSE));
    // wanted: the raised edge, drawn once per column, covers the focus rectangle
    RECT edge = bounds;
    // The edge goes into a copy, so bounds is the same for the next column.
    dc.DrawEdge(&edge, EDGE_RAISED, BF_RECT);
  }
}

// Unlike in the focused look, the edge is drawn once and before the texts, so the texts lie on top
// of it.
void CResultListCtrl::DrawHighlightedLook(CDC& dc, int item, bool success, RECT bounds) {
  const LookColours colours = RowLookColours(RowLook::Highlighted, success);
  dc.FillSolidRect(&bounds, colours.fill);
  dc.SetTextColor(colours.text);
  RECT edge = bounds;
  dc.DrawEdge(&edge, EDGE_RAISED, BF_RECT);
  for (int column = 0; column < kColumnCount; ++column)
    DrawCellText(dc, item, column, GetColumnRect(item, column, FALSE));
}

// Fills full cells, without the one-pixel inset, so that no unpainted gap remains between columns.
// Space to the right of the last column is not painted here.
void CResultListCtrl::DrawPlainLook(CDC& dc, int item, bool success) {
  const LookColours colours = RowLookColours(RowLook::Plain, success);
  for (int column = 0; column < kColumnCount; ++column) {
    const RECT cell = GetColumnRect(item, column, TRUE);
    dc.FillSolidRect(&cell, colours.fill);
    dc.SetTextColor(colours.text);
    DrawCellText(dc, item, column, cell);
  }
}

void CResultListCtrl::DrawInactiveLook(CDC& dc, int item, RECT bounds) {
  // The outcome passed is a fixed true, so deleted and failed rows look alike in this look.
  const LookColours colours = RowLookColours(RowLook::Inactive, true);
  dc.FillSolidRect(&bounds, colours.fill);
  dc.SetTextColor(colours.text);
  for (int column = 0; column < kColumnCount; ++column)
    DrawCellText(dc, item, column, GetColumnRect(item, column, FALSE));
}

void CResultListCtrl::DrawCellText(CDC& dc, int item, int column, RECT cell) {
  const CString text(ShownText(GetItemText(item, column).Bytes()));
  dc.DrawText(text, text.GetLength(), &cell, kTextFormat);
}

// CResultListCtrl: the results list control, which paints each owner-drawn row in one of
// four looks whose colours tell a deleted file (blue) from a failed delete (red).
//
// It keeps nothing between draw requests: every DrawItem reads the row's state, its three
// texts (path, outcome, success flag) through the list, the column widths, the focus and
// the style afresh. Its one message of its own is the row menu's request.
#pragma once

#include <utility>

#include "platform/gui/controls/list_ctrl.h"
#include "results/linux_path.h"
#include "results/row_look.h"

class CDC;

class CResultListCtrl : public CListCtrl {
 public:
  CResultListCtrl() = default;
  ~CResultListCtrl() override;

  // Paints row request->itemID into request->hDC.
  void DrawItem(LPDRAWITEMSTRUCT request) override;

  // The cell of row `item` in column `column`: the full cell when `full` is set, else the
  // inner cell (one pixel in on every side). Widths are read from the list at every call.
  RECT GetColumnRect(int item, int column, BYTE full);

  // WM_CONTEXTMENU: the row menu (result_row_menu.h) for the selected row.
  void OnContextMenu(CWnd* pWnd, POINT point);

  // The row menu's source of Linux paths, replaced by each sweep's own.
  void SetLinuxPathTranslator(LinuxPathTranslator translate) { m_linuxPath = std::move(translate); }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // One routine per look; `success` picks the colours, `bounds` is the row's rectangle.
  void DrawFocusedLook(CDC& dc, int item, bool success, RECT bounds);
  void DrawHighlightedLook(CDC& dc, int item, bool success, RECT bounds);
  void DrawPlainLook(CDC& dc, int item, bool success);
  void DrawInactiveLook(CDC& dc, int item, RECT bounds);
  // Draws column `column`'s text (sub-item of the same index, read now) in `cell`, in
  // its shown form (platform/utf8/shown_text.h).
  void DrawCellText(CDC& dc, int item, int column, RECT cell);

  LinuxPathTranslator m_linuxPath;  // the rows' Linux paths; empty before the first sweep
};

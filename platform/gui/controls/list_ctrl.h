// CListCtrl: the framework's object for a list view ("SysListView32"): its calls are
// list-view messages to the window, and its DrawItem paints owner-drawn rows.
//
// Rules of use:
//   - Bind a member to the dialog's list with DDX_Control (or use the object the
//     template builder made). The rows and columns belong to the window, so any CListCtrl
//     bound to it sees the same list.
//   - With LVS_OWNERDRAWFIXED every visible row is painted only by DrawItem, called with
//     the request the list sent its parent as WM_DRAWITEM and the parent reflected back
//     (see list_view_widget.h for which draw action comes when). The DRAWITEMSTRUCT and
//     its hDC live only during the call; wrap hDC with CDC::FromHandle.
//   - Texts come from the parent through LVN_GETDISPINFO each time they are read.
#pragma once

#include "platform/gui/base/draw_item_struct.h"
#include "platform/gui/controls/list_view_types.h"
#include "platform/gui/text/cstring.h"
#include "platform/gui/window/wnd.h"

class CListCtrl : public CWnd {
 public:
  CListCtrl() = default;
  ~CListCtrl() override;

  // columns
  int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1,
                   int subItem = -1);              // new index or -1
  BOOL GetColumn(int column, LVCOLUMN* info) const;
  int GetColumnWidth(int column) const;

  // rows
  int InsertItem(const LVITEM* item);               // new index or -1
  int InsertItem(UINT mask, int item, LPCSTR text, UINT state, UINT stateMask, int image,
                 LPARAM param);
  int GetItemCount() const;
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItemState(int item, UINT state, UINT mask);
  ULONG_PTR GetItemData(int item) const;           // the item parameter
  // The whole text of a sub-item: asks with 256 bytes, and again with twice as many
  // while the answer fills the buffer (is one byte shorter than it).
  CString GetItemText(int item, int subItem) const;
  int GetItemText(int item, int subItem, LPSTR buffer, int size) const;  // bytes written
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;              // LVIR_ code
  int GetNextItem(int start, int flags) const;      // LVNI_ search; -1 when none
  int GetTopIndex() const;
  int GetCountPerPage() const;
  int GetSelectedCount() const;

  // Paints one owner-drawn row; this class paints nothing (derived classes do).
  virtual void DrawItem(LPDRAWITEMSTRUCT request);

  // The class's messages (LVM_...) and the reflection of WM_DRAWITEM to DrawItem.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};

// CMenu: a menu of command items; here the system menu of a dialog.
//
// Rules of use:
//   - CWnd::GetSystemMenu(FALSE) returns the window's own menu (made on first use with
//     the standard items Move, a separator and Close, ids SC_MOVE and SC_CLOSE); TRUE
//     resets it to those items and returns null. The window owns the menu.
//   - AppendMenu(MF_SEPARATOR) adds a separator; AppendMenu(MF_STRING, id, text) an item
//     after the existing ones. Choosing an item sends WM_SYSCOMMAND with its id.
//   - The menu opens as a popup (Alt+Space, right click on the dialog's background); a
//     modal responder (modal_responder.h) may choose its item in tests.
#pragma once

#include <vector>

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/text/cstring.h"

constexpr UINT MF_STRING = 0x0000;     // a text item
constexpr UINT MF_ENABLED = 0x0000;    // can be chosen
constexpr UINT MF_GRAYED = 0x0001;     // shown greyed, cannot be chosen
constexpr UINT MF_BYCOMMAND = 0x0000;  // an item named by its command id
constexpr UINT MF_SEPARATOR = 0x0800;  // a separator line

// One item.
struct MenuItem {
  UINT flags;    // MF_ bits
  UINT id;       // the command sent when chosen (0 for a separator)
  CString text;  // the item's text; '&' marks the mnemonic
};

class CMenu {
 public:
  CMenu() = default;

  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
  // MF_ENABLED or MF_GRAYED for the item of command `id` (MF_BYCOMMAND); returns its
  // previous state, or UINT(-1) when there is no such item.
  UINT EnableMenuItem(UINT id, UINT enable);
  const std::vector<MenuItem>& Items() const { return m_items; }  // in menu order
  void ResetToSystemItems();                                  // Move, separator, Close

 private:
  std::vector<MenuItem> m_items;  // in menu order
};

// Shows `menu` as a popup at screen position x, y; returns the chosen id or 0.
UINT TrackPopupMenu(const CMenu& menu, int x, int y, HWND owner);

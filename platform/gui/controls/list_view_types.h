// The list view's vocabulary ("SysListView32"): its messages, styles, item and column
// records, state bits and the display-text notification, in their narrow forms.
//
// Index
//   1. styles (LVS_)
//   2. messages (LVM_) and what they carry
//   3. item record (LVITEM, LVIF_, LVIS_) and rectangles (LVIR_), searches (LVNI_)
//   4. column record (LVCOLUMN, LVCF_, LVCFMT_)
//   5. notifications (LVN_GETDISPINFO with NMLVDISPINFO, LVN_GETINFOTIP with
//      NMLVGETINFOTIP)
//
// Rules of use:
//   - Rows hold a state, an image index, an item parameter and a text that is normally
//     LPSTR_TEXTCALLBACK: the list then asks its parent for every text it needs with
//     LVN_GETDISPINFO, for whatever sub-item its caller names (also ones without column).
//   - A caller's text buffer (pszText, cchTextMax) is written with at most cchTextMax
//     bytes, the terminating zero included; the list hands the parent an empty buffer.
//   - A row's info tip is a text of the parent's about the row as a whole (why it failed,
//     say), asked with LVN_GETINFOTIP whenever the row's tooltip or its accessible
//     description is wanted; the parent writes it into the empty buffer or leaves it empty.
#pragma once

#include "platform/gui/base/nmhdr.h"
#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/base/win_messages.h"

// 1. styles (the class's low 16 bits)
constexpr DWORD LVS_ICON = 0x0000;            // accepted, shown as report view
constexpr DWORD LVS_REPORT = 0x0001;          // rows under a header of columns
constexpr DWORD LVS_SMALLICON = 0x0002;       // accepted, shown as report view
constexpr DWORD LVS_LIST = 0x0003;            // accepted, shown as report view
constexpr DWORD LVS_TYPEMASK = 0x0003;        // the view bits
constexpr DWORD LVS_SINGLESEL = 0x0004;       // at most one row selected
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;   // selection shown without the focus
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;  // rows painted by the owner (WM_DRAWITEM)
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;  // no header row
constexpr DWORD LVS_NOSORTHEADER = 0x8000;    // accepted: headings never sort here

// 2. messages: wParam / lParam / result
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;      // - / - / number of rows
constexpr UINT LVM_GETITEM = LVM_FIRST + 5;           // - / LVITEM* / TRUE if the row exists
constexpr UINT LVM_SETITEM = LVM_FIRST + 6;           // - / LVITEM* (state, image, param) / TRUE
constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;        // - / LVITEM* / new index or -1
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;        // row / - / TRUE if it existed
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;    // - / - / TRUE
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;      // start (-1: first) / LVNI_ / row or -1
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;      // row / RECT* (left = LVIR_) / TRUE
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;    // row / partial ok / TRUE
constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;        // column / LVCOLUMN* / TRUE
constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;     // column / LVCOLUMN* / new index or -1
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;     // column / - / TRUE if it existed
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;   // column / - / width in pixels, 0
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;   // column / width / TRUE
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;      // - / - / first visible row
constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;  // - / - / whole rows that fit
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;     // row (-1: all) / LVITEM* / TRUE
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;     // row / mask / state & mask
constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 45;      // row / LVITEM* / bytes written
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50; // - / - / selected rows

// 3. item record
constexpr UINT LVIF_TEXT = 0x0001;   // pszText, cchTextMax
constexpr UINT LVIF_IMAGE = 0x0002;  // iImage
constexpr UINT LVIF_PARAM = 0x0004;  // lParam
constexpr UINT LVIF_STATE = 0x0008;  // state under stateMask

constexpr UINT LVIS_FOCUSED = 0x0001;      // the row with the focus rectangle
constexpr UINT LVIS_SELECTED = 0x0002;     // selected
constexpr UINT LVIS_CUT = 0x0004;          // marked for a cut
constexpr UINT LVIS_DROPHILITED = 0x0008;  // a drop target
constexpr UINT LVIS_STATEMASK = 0x000F;    // the bits the list keeps

// The text marker of a row whose texts come from the parent.
inline LPSTR const LPSTR_TEXTCALLBACK = reinterpret_cast<LPSTR>(static_cast<std::intptr_t>(-1));

struct LVITEM {
  UINT mask;       // LVIF_ bits: which fields count
  int iItem;       // row index
  int iSubItem;    // sub-item: 0 the row's own text, n the text shown in column n
  UINT state;      // LVIS_ bits
  UINT stateMask;  // which state bits are read or written
  LPSTR pszText;   // text buffer (or LPSTR_TEXTCALLBACK when inserting)
  int cchTextMax;  // size of pszText in bytes, terminator included
  int iImage;      // image index
  LPARAM lParam;   // the item parameter
  int iIndent;     // accepted, not used
};
using LPLVITEM = LVITEM*;

constexpr int LVIR_BOUNDS = 0;        // the whole row: every column
constexpr int LVIR_ICON = 1;          // the icon (none here: zero width at the left)
constexpr int LVIR_LABEL = 2;         // the first column's cell
constexpr int LVIR_SELECTBOUNDS = 3;  // the whole row

constexpr UINT LVNI_ALL = 0x0000;       // any row after start
constexpr UINT LVNI_FOCUSED = 0x0001;   // the focused row
constexpr UINT LVNI_SELECTED = 0x0002;  // a selected row

// 4. column record
constexpr UINT LVCF_FMT = 0x0001;      // fmt
constexpr UINT LVCF_WIDTH = 0x0002;    // cx
constexpr UINT LVCF_TEXT = 0x0004;     // pszText (cchTextMax when reading)
constexpr UINT LVCF_SUBITEM = 0x0008;  // iSubItem

constexpr int LVCFMT_LEFT = 0x0000;    // heading left-aligned
constexpr int LVCFMT_RIGHT = 0x0001;   // heading right-aligned
constexpr int LVCFMT_CENTER = 0x0002;  // heading centred

struct LVCOLUMN {
  UINT mask;       // LVCF_ bits: which fields count
  int fmt;         // LVCFMT_ alignment of the heading
  int cx;          // width in pixels
  LPSTR pszText;   // heading (a buffer when reading)
  int cchTextMax;  // size of pszText when reading
  int iSubItem;    // the sub-item the column shows
};
using LPLVCOLUMN = LVCOLUMN*;

// 5. notifications (WM_NOTIFY codes, negative, stored in NMHDR::code as UINT)
constexpr int LVN_FIRST = -100;
constexpr int LVN_GETDISPINFO = LVN_FIRST - 50;  // -150: the parent, please fill item

struct NMLVDISPINFO {
  NMHDR hdr;    // hwndFrom = the list, idFrom = its id, code = LVN_GETDISPINFO
  LVITEM item;  // mask, iItem, iSubItem, pszText, cchTextMax, lParam (the row's)
};

constexpr int LVN_GETINFOTIP = LVN_FIRST - 57;   // -157: the parent, a row's info tip, please

struct NMLVGETINFOTIP {
  NMHDR hdr;       // hwndFrom = the list, idFrom = its id, code = LVN_GETINFOTIP
  LPSTR pszText;   // the buffer for the tip, handed over empty
  int cchTextMax;  // its size in bytes, terminator included
  int iItem;       // the row
  int iSubItem;    // 0: the row as a whole
  LPARAM lParam;   // the row's item parameter
};

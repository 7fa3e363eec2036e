// The numbers the window layer's messages carry: window messages, control messages and
// notification codes, command and system-command ids, show commands and metrics.
//
// Index
//   1. window messages (WM_...)
//   2. button, edit, static and dialog-manager messages (BM_, EM_, STM_, DM_)
//   3. notification codes (BN_, NM_) and command ids (IDOK ..., ID_HELP)
//   4. system commands (SC_), icon kinds (ICON_), show commands (SW_)
//   5. owner-draw (ODT_, ODA_, ODS_), help commands, system metrics, peek flags
//
// Rules of use:
//   - A control reports to its parent with WM_COMMAND (wParam = MAKEWPARAM(id, code),
//     lParam = the control's HWND) or WM_NOTIFY (wParam = id, lParam = NMHDR*).
//   - Numbers from WM_USER (0x0400) up are per window class (LVM_..., ACM_... live with
//     their controls); numbers below it mean the same for every window.
#pragma once

#include "platform/gui/base/win_gui_types.h"

// 1. window messages
constexpr UINT WM_NULL = 0x0000;           // nothing
constexpr UINT WM_CREATE = 0x0001;         // the window exists, its controls do not yet
constexpr UINT WM_DESTROY = 0x0002;        // the window is about to go
constexpr UINT WM_MOVE = 0x0003;           // the window moved
constexpr UINT WM_SIZE = 0x0005;           // the window's size changed
constexpr UINT WM_ACTIVATE = 0x0006;       // activated or deactivated
constexpr UINT WM_SETFOCUS = 0x0007;       // gained the keyboard focus
constexpr UINT WM_KILLFOCUS = 0x0008;      // lost the keyboard focus
constexpr UINT WM_ENABLE = 0x000A;         // enabled (wParam TRUE) or disabled
constexpr UINT WM_SETTEXT = 0x000C;        // lParam: LPCSTR, the new text
constexpr UINT WM_GETTEXT = 0x000D;        // wParam: buffer size, lParam: LPSTR buffer
constexpr UINT WM_GETTEXTLENGTH = 0x000E;  // result: length of the text in bytes
constexpr UINT WM_PAINT = 0x000F;          // paint the window (inside its paint event)
constexpr UINT WM_CLOSE = 0x0010;          // a close request
constexpr UINT WM_ERASEBKGND = 0x0014;     // erase the background
constexpr UINT WM_SHOWWINDOW = 0x0018;     // about to be shown (wParam TRUE) or hidden
constexpr UINT WM_ICONERASEBKGND = 0x0027; // erase behind the minimised window's icon
constexpr UINT WM_DRAWITEM = 0x002B;       // wParam: control id, lParam: DRAWITEMSTRUCT*
constexpr UINT WM_SETFONT = 0x0030;        // set the window's font
constexpr UINT WM_GETFONT = 0x0031;        // the window's font
constexpr UINT WM_QUERYDRAGICON = 0x0037;  // result: the cursor to drag when minimised
constexpr UINT WM_NOTIFY = 0x004E;         // wParam: control id, lParam: NMHDR*
constexpr UINT WM_CONTEXTMENU = 0x007B;    // right click: wParam the window
constexpr UINT WM_GETICON = 0x007F;        // wParam: ICON_BIG or ICON_SMALL
constexpr UINT WM_SETICON = 0x0080;        // wParam: ICON_BIG or ICON_SMALL, lParam: HICON
constexpr UINT WM_KEYDOWN = 0x0100;        // wParam: virtual key
constexpr UINT WM_KEYUP = 0x0101;          // wParam: virtual key
constexpr UINT WM_CHAR = 0x0102;           // wParam: the character
constexpr UINT WM_SYSKEYDOWN = 0x0104;     // a key with Alt held
constexpr UINT WM_SYSCHAR = 0x0106;        // a character with Alt held
constexpr UINT WM_INITDIALOG = 0x0110;     // dialog built; wParam: the first tab stop
constexpr UINT WM_COMMAND = 0x0111;        // wParam: MAKEWPARAM(id, code), lParam: HWND
constexpr UINT WM_SYSCOMMAND = 0x0112;     // wParam: SC_... or a system-menu item id
constexpr UINT WM_TIMER = 0x0113;          // wParam: timer id
constexpr UINT WM_LBUTTONDOWN = 0x0201;    // left button pressed
constexpr UINT WM_LBUTTONUP = 0x0202;      // left button released
constexpr UINT WM_RBUTTONDOWN = 0x0204;    // right button pressed
constexpr UINT WM_RBUTTONUP = 0x0205;      // right button released
constexpr UINT WM_COPY = 0x0301;           // list view: copy the selected row
constexpr UINT WM_USER = 0x0400;           // first per-class message number

// 2. control messages
constexpr UINT BM_GETCHECK = 0x00F0;       // result: BST_...
constexpr UINT BM_SETCHECK = 0x00F1;       // wParam: BST_...
constexpr UINT BM_GETSTATE = 0x00F2;       // result: check state and pushed bits
constexpr UINT BM_SETSTATE = 0x00F3;       // wParam: pushed look on (TRUE) or off
constexpr UINT BM_SETSTYLE = 0x00F4;       // wParam: the new BS_ style
constexpr UINT BM_CLICK = 0x00F5;          // press the button as a click would
constexpr UINT EM_GETSEL = 0x00B0;         // result: MAKELONG(start, end)
constexpr UINT EM_SETSEL = 0x00B1;         // wParam start, lParam end (-1: to the end)
constexpr UINT STM_SETICON = 0x0170;       // wParam: HICON; result: the previous one
constexpr UINT DM_GETDEFID = WM_USER + 0;  // result: MAKELONG(id, DC_HASDEFID) or 0
constexpr UINT DM_SETDEFID = WM_USER + 1;  // wParam: the new default button id
constexpr WORD DC_HASDEFID = 0x534B;       // high word of DM_GETDEFID when there is one

constexpr WPARAM BST_UNCHECKED = 0;        // check box clear
constexpr WPARAM BST_CHECKED = 1;          // check box marked
constexpr WPARAM BST_INDETERMINATE = 2;    // three-state box in its third state
constexpr LRESULT BST_PUSHED = 0x0004;     // BM_GETSTATE: drawn pushed
constexpr LRESULT BST_FOCUS = 0x0008;      // BM_GETSTATE: has the focus

// 3. notification codes and command ids
constexpr WORD BN_CLICKED = 0;             // a button was pressed
constexpr WORD EN_CHANGE = 0x0300;         // an edit's text changed by the user
constexpr int IDOK = 1;                    // OK command / button
constexpr int IDCANCEL = 2;                // cancel command (Escape, close request)
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;                   // "Yes" answer of a message box
constexpr int IDNO = 7;                    // "No" answer of a message box
constexpr int IDC_STATIC = -1;             // a control never addressed by id
constexpr UINT ID_HELP = 0xE146;           // the help command (F1)

// 4. system commands, icon kinds, show commands
constexpr UINT SC_SIZE = 0xF000;           // system menu: size
constexpr UINT SC_MOVE = 0xF010;           // system menu: move
constexpr UINT SC_MINIMIZE = 0xF020;       // system menu: minimise
constexpr UINT SC_MAXIMIZE = 0xF030;       // system menu: maximise
constexpr UINT SC_CLOSE = 0xF060;          // system menu: close (becomes WM_CLOSE)
constexpr UINT SC_KEYMENU = 0xF100;        // open the system menu from the keyboard
constexpr UINT SC_RESTORE = 0xF120;        // system menu: restore
constexpr WPARAM ICON_SMALL = 0;           // WM_SETICON: the small (16 px) icon
constexpr WPARAM ICON_BIG = 1;             // WM_SETICON: the big (32 px) icon
constexpr int SW_HIDE = 0;                 // hide
constexpr int SW_SHOWNORMAL = 1;           // show, restored
constexpr int SW_SHOWMINIMIZED = 2;        // show minimised
constexpr int SW_SHOW = 5;                 // show as it was
constexpr int SW_MINIMIZE = 6;             // minimise
constexpr int SW_RESTORE = 9;              // restore from minimised

// 5. owner draw, help, metrics, peek
constexpr UINT ODT_BUTTON = 4;             // DRAWITEMSTRUCT::CtlType of a button
constexpr UINT ODT_LISTVIEW = 102;         // DRAWITEMSTRUCT::CtlType of a list view
constexpr UINT ODA_DRAWENTIRE = 0x0001;    // draw the whole item
constexpr UINT ODA_SELECT = 0x0002;        // the selection changed
constexpr UINT ODA_FOCUS = 0x0004;         // the focus changed
constexpr UINT ODS_SELECTED = 0x0001;      // item selected
constexpr UINT ODS_GRAYED = 0x0002;        // item greyed
constexpr UINT ODS_DISABLED = 0x0004;      // item disabled
constexpr UINT ODS_CHECKED = 0x0008;       // item checked
constexpr UINT ODS_FOCUS = 0x0010;         // item has the focus
constexpr UINT HELP_CONTEXT = 0x0001;      // WinHelp: show a topic by context number
constexpr UINT HELP_QUIT = 0x0002;         // WinHelp: close the viewer
constexpr UINT HELP_INDEX = 0x0003;        // WinHelp: show the contents
constexpr DWORD HID_BASE_RESOURCE = 0x20000;  // help topic base for dialogs by template id
constexpr int SM_CXSCREEN = 0;             // screen width in pixels
constexpr int SM_CYSCREEN = 1;             // screen height in pixels
constexpr int SM_CXICON = 11;              // standard icon width (32)
constexpr int SM_CYICON = 12;              // standard icon height (32)
constexpr int SM_CXSMICON = 49;            // small icon width (16)
constexpr int SM_CYSMICON = 50;            // small icon height (16)
constexpr UINT PM_NOREMOVE = 0x0000;       // PeekMessage: look, leave it queued
constexpr UINT PM_REMOVE = 0x0001;         // PeekMessage: take it out

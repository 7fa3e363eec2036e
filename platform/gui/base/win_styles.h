// The style bits of windows, dialogs and the built-in controls, as templates carry them.
//
// Rules of use:
//   - A style is fixed when the window is built; GetStyle reads it back. WS_VISIBLE and
//     WS_DISABLED follow the window's state as ShowWindow and EnableWindow change it.
//   - The low 16 bits belong to the window class (BS_, ES_, SS_, LVS_, ACS_ ...).
#pragma once

#include "platform/gui/base/win_gui_types.h"

// window styles
constexpr DWORD WS_POPUP = 0x80000000;        // a top-level window
constexpr DWORD WS_CHILD = 0x40000000;        // a control inside its parent
constexpr DWORD WS_MINIMIZE = 0x20000000;     // minimised
constexpr DWORD WS_VISIBLE = 0x10000000;      // shown
constexpr DWORD WS_DISABLED = 0x08000000;     // takes no input
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000; // accepted, no effect
constexpr DWORD WS_CLIPCHILDREN = 0x02000000; // accepted, no effect
constexpr DWORD WS_MAXIMIZE = 0x01000000;     // maximised
constexpr DWORD WS_CAPTION = 0x00C00000;      // title bar
constexpr DWORD WS_BORDER = 0x00800000;       // thin border (edits: a frame)
constexpr DWORD WS_DLGFRAME = 0x00400000;     // dialog frame
constexpr DWORD WS_VSCROLL = 0x00200000;      // vertical scroll bar
constexpr DWORD WS_HSCROLL = 0x00100000;      // horizontal scroll bar
constexpr DWORD WS_SYSMENU = 0x00080000;      // system menu and close button
constexpr DWORD WS_THICKFRAME = 0x00040000;   // resizable frame
constexpr DWORD WS_GROUP = 0x00020000;        // first control of a group
constexpr DWORD WS_TABSTOP = 0x00010000;      // Tab stops here
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;  // top-level: minimise button
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;  // top-level: maximise button
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;  // extended: modal frame
constexpr DWORD WS_EX_TOPMOST = 0x00000008;        // extended: above other windows
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;     // extended: sunken edge
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;      // extended: own taskbar button

// dialog styles
constexpr DWORD DS_ABSALIGN = 0x0001;         // position is in screen coordinates
constexpr DWORD DS_SYSMODAL = 0x0002;         // accepted, treated as modal
constexpr DWORD DS_3DLOOK = 0x0004;           // accepted, always so
constexpr DWORD DS_SETFONT = 0x0040;          // the template names a font
constexpr DWORD DS_MODALFRAME = 0x0080;       // fixed-size dialog frame
constexpr DWORD DS_CENTER = 0x0800;           // centre over the owner or screen
constexpr DWORD DS_CENTERMOUSE = 0x1000;      // accepted, centres like DS_CENTER

// button styles (the low four bits are the kind)
constexpr DWORD BS_PUSHBUTTON = 0x0000;       // push button
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;    // the dialog's default push button
constexpr DWORD BS_CHECKBOX = 0x0002;         // check box the owner marks itself
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;     // check box that toggles on a click
constexpr DWORD BS_RADIOBUTTON = 0x0004;      // radio button
constexpr DWORD BS_3STATE = 0x0005;           // three-state box
constexpr DWORD BS_AUTO3STATE = 0x0006;       // three-state box that cycles on a click
constexpr DWORD BS_GROUPBOX = 0x0007;         // frame with a title
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;  // radio button that marks itself
constexpr DWORD BS_OWNERDRAW = 0x000B;        // drawn by the owner
constexpr DWORD BS_TYPEMASK = 0x000F;         // the kind bits

// static styles
constexpr DWORD SS_LEFT = 0x0000;             // text, left-aligned, word-wrapped
constexpr DWORD SS_CENTER = 0x0001;           // text, centred, word-wrapped
constexpr DWORD SS_RIGHT = 0x0002;            // text, right-aligned, word-wrapped
constexpr DWORD SS_ICON = 0x0003;             // an icon resource named by the text
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;   // text on one line
constexpr DWORD SS_TYPEMASK = 0x001F;         // the kind bits
constexpr DWORD SS_NOPREFIX = 0x0080;         // '&' is shown, not a mnemonic
constexpr DWORD SS_NOTIFY = 0x0100;           // accepted, statics send nothing

// edit styles
constexpr DWORD ES_LEFT = 0x0000;             // text left-aligned
constexpr DWORD ES_CENTER = 0x0001;           // text centred
constexpr DWORD ES_RIGHT = 0x0002;            // text right-aligned
constexpr DWORD ES_MULTILINE = 0x0004;        // accepted, one line is shown
constexpr DWORD ES_PASSWORD = 0x0020;         // characters hidden
constexpr DWORD ES_AUTOHSCROLL = 0x0080;      // scrolls sideways while typing
constexpr DWORD ES_NOHIDESEL = 0x0100;        // accepted
constexpr DWORD ES_READONLY = 0x0800;         // the user cannot change the text
constexpr DWORD ES_NUMBER = 0x2000;           // digits only

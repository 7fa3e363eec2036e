// The value types every part of the window layer speaks in: handles, message parameters,
// rectangles and colours.
//
// The room platform/gui/base/ (this is its main header). The words every room speaks:
// handle and value types, message numbers and their parameters, style bits, and the
// check of how callers use the layer. It links nothing of the layer (no Qt);
// platform/gui/README.md draws the rooms and their arrows.

#pragma once

#include <cstdint>

#include "platform/win_types.h"

using WPARAM   = std::uintptr_t;  // first message parameter
using LPARAM   = std::intptr_t;   // second message parameter
using LRESULT  = std::intptr_t;   // a message's result
using UINT_PTR = std::uintptr_t;  // an integer wide enough for a pointer
using INT_PTR  = std::intptr_t;   // signed, wide enough for a pointer (DoModal's result)
using ULONG_PTR = std::uintptr_t; // unsigned, wide enough for a pointer (item data)
using COLORREF = DWORD;           // 0x00BBGGRR

struct HWND__;  using HWND  = HWND__*;   // a window of the layer
struct HDC__;   using HDC   = HDC__*;    // a drawing context (a painter on a surface)
struct HICON__; using HICON = HICON__*;  // an icon loaded from the resources

// A colour from red, green and blue components 0..255.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

// A rectangle in pixels: right and bottom are one past the last pixel.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

constexpr WORD LOWORD(DWORD v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return WORD((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }

struct HINSTANCE__; using HINSTANCE = HINSTANCE__*;  // a module (always the executable)
using HCURSOR = HICON;                               // a cursor: icons serve as cursors
using LPRECT = RECT*;                                // a rectangle the call may change
using LPCRECT = const RECT*;                         // a rectangle read only

// One message as the pump hands it to the pre-translation chain.
struct MSG {
  HWND hwnd;        // the window the message is for
  UINT message;     // the message number (WM_...)
  WPARAM wParam;    // first parameter
  LPARAM lParam;    // second parameter
  DWORD time;       // when it was made, in milliseconds of the layer's clock
  POINT pt;         // the cursor position, in screen pixels
};
using LPMSG = MSG*;

constexpr WORD LOBYTE(WORD v) { return WORD(v & 0xFF); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return WPARAM(MAKELONG(lo, hi)); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return LPARAM(MAKELONG(lo, hi)); }

// The value types every part of the window layer speaks in: handles, message parameters,
// rectangles and colours.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

using WPARAM   = std::uintptr_t;  // first message parameter
using LPARAM   = std::intptr_t;   // second message parameter
using LRESULT  = std::intptr_t;   // a message's result
using UINT_PTR = std::uintptr_t;  // an integer wide enough for a pointer
using INT_PTR  = std::intptr_t;   // signed, wide enough for a pointer (DoModal's result)
using COLORREF = DWORD;           // 0x00BBGGRR

struct HWND__;  using HWND  = HWND__*;   // a window of the layer
struct HDC__;   using HDC   = HDC__*;    // a drawing context (a painter on a surface)
struct HICON__; using HICON = HICON__*;  // an icon loaded from the resources
struct HMENU__; using HMENU = HMENU__*;  // a menu (the system menu)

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

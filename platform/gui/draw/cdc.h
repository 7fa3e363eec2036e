// CDC: the drawing context object over an HDC (a QPainter on a surface), and the free
// drawing calls on an HDC that the owner-drawn controls use.
//
// Index
//   1. format and edge constants
//   2. CDC: handle, colours, fills, text, focus rectangle, edge, icon
//   3. free calls on an HDC (DrawFocusRect, DrawEdge, DrawText)
//
// Rules of use:
//   - A CDC draws only while its HDC is alive (see cdc_handle.h); the HDC's owner decides
//     that lifetime, never the CDC (a CDC never ends a handle it did not make).
//   - Colours are COLORREF values made with RGB(); alpha is never involved.
//   - Rectangles are RECT values in the surface's pixels, right and bottom exclusive.
//   - Text is narrow UTF-8; a count of -1 means up to the terminating zero.
//
// The room platform/gui/draw/ (this is its main header). Drawing: the drawing context
// over a painter, its handles, and the painting context of a window. It links window;
// platform/gui/README.md draws the rooms and their arrows.

#pragma once

#include "platform/gui/base/win_gui_types.h"

// 1. DrawText formats (bits); text always starts at the top of the rectangle
constexpr UINT DT_LEFT = 0x0000;        // text against the left edge
constexpr UINT DT_CENTER = 0x0001;      // text centred horizontally
constexpr UINT DT_SINGLELINE = 0x0020;  // one line: line breaks do not break

// DrawEdge borders (bits) and their pair
constexpr UINT BDR_RAISEDOUTER = 0x0001;  // outer ring: light top-left, dark bottom-right
constexpr UINT BDR_RAISEDINNER = 0x0004;  // inner ring: light top-left, dark bottom-right
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;  // raised two-pixel edge

// DrawEdge sides (bits)
constexpr UINT BF_LEFT = 0x0001;    // left side
constexpr UINT BF_TOP = 0x0002;     // top side
constexpr UINT BF_RIGHT = 0x0004;   // right side
constexpr UINT BF_BOTTOM = 0x0008;  // bottom side
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;  // all four sides

// The edge colours DrawEdge uses (the layer's three-dimensional look).
constexpr COLORREF kEdgeLight = RGB(227, 227, 227);      // outer top-left of raised
constexpr COLORREF kEdgeHighlight = RGB(255, 255, 255);  // inner top-left of raised
constexpr COLORREF kEdgeShadow = RGB(160, 160, 160);     // inner bottom-right of raised
constexpr COLORREF kEdgeDarkShadow = RGB(105, 105, 105); // outer bottom-right of raised

// 2. The drawing context object.
class CDC {
 public:
  CDC() = default;
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;  // the context drawn into, or null

  // handle
  static CDC* FromHandle(HDC hdc);  // the CDC bound to hdc, else one owned by hdc; null for null
  HDC GetSafeHdc() const { return m_hDC; }  // the bound handle, or null
  BOOL Attach(HDC hdc);             // binds an unbound CDC to hdc; FALSE if either is taken
  HDC Detach();                     // unbinds and returns the handle

  // colours
  COLORREF SetTextColor(COLORREF colour);  // returns the previous text colour
  COLORREF SetBkColor(COLORREF colour);    // returns the previous background colour
  COLORREF GetBkColor() const;

  // fills
  void FillSolidRect(LPCRECT rect, COLORREF colour);  // fills; colour becomes background
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);

  // text: one line (DT_SINGLELINE) or line by line, aligned by `format`, drawn on the
  // background colour, clipped to *rect; returns the height of the text drawn
  int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);

  // frames
  void DrawFocusRect(LPCRECT rect);                  // dotted, inverting: twice restores
  BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);  // border inside *rect

  // icons: draws `icon` at its own size with its top-left corner at x, y
  BOOL DrawIcon(int x, int y, HICON icon);
};

// 3. The same calls on a bare HDC (what the platform's free functions take).
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags);
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);

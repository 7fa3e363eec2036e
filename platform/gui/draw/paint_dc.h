// CPaintDC: the drawing context a window's WM_PAINT handler draws with, over a painter
// on the window's widget for the length of the paint.
//
// Rules of use:
//   - Make one on the stack inside the window's WM_PAINT handler (OnPaint), which the
//     layer calls from the widget's paint event; it must be the only painter on the
//     widget then. Outside a paint event it is a context that draws nothing, as a paint
//     with nothing to update would be.
//   - m_ps.rcPaint is the window's client rectangle.
#pragma once

#include <memory>

#include "platform/gui/draw/cdc.h"
#include "platform/gui/draw/cdc_handle.h"

class CWnd;
class QPainter;

// What a paint covers.
struct PAINTSTRUCT {
  HDC hdc;        // the context
  BOOL fErase;    // the background was erased first (always TRUE here)
  RECT rcPaint;   // the rectangle to paint
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};  // what this paint covers

 protected:
  HWND m_hWnd = nullptr;  // the window painted

 private:
  std::unique_ptr<QPainter> m_painter;  // on the window's widget, during a paint event
  std::unique_ptr<PainterDcHandle> m_handle;  // the context m_hDC points at
};

// The device-context handle of the window layer: an HDC is a painter on a surface plus
// the colours the drawing calls use, valid for as long as its PainterDcHandle lives.
//
// Rules of use:
//   - Whoever owns a QPainter that is active on a surface (a widget's paint event, an
//     image) and wants CDC drawing on it makes one PainterDcHandle on the stack, passes
//     handle() on (DRAWITEMSTRUCT::hDC, CDC::Attach), and lets it go before the painter.
//   - CDC objects found with CDC::FromHandle belong to the handle and die with it.
//   - Nothing outside cdc*.cpp and paint_dc*.cpp reads the fields.
#pragma once

#include <memory>

#include "platform/gui/base/win_gui_types.h"

class QPainter;
class CDC;

// The state behind an HDC.
struct HDC__ {
  QPainter* m_painter = nullptr;            // where everything is drawn
  COLORREF m_textColor = RGB(0, 0, 0);      // colour of DrawText's glyphs
  COLORREF m_bkColor = RGB(255, 255, 255);  // colour beneath DrawText's glyphs
  CDC* m_attached = nullptr;                // the CDC that Attach bound to this handle
  std::unique_ptr<CDC> m_temporary;         // the wrapper FromHandle made, if any
  ~HDC__();
};

// Owns one HDC over an active painter, for one scope.
class PainterDcHandle {
 public:
  PainterDcHandle();                            // a context that draws nothing
  explicit PainterDcHandle(QPainter& painter);
  ~PainterDcHandle();
  PainterDcHandle(const PainterDcHandle&) = delete;
  PainterDcHandle& operator=(const PainterDcHandle&) = delete;

  HDC handle() const { return m_state.get(); }  // the HDC to pass on

 private:
  std::unique_ptr<HDC__> m_state;  // the context itself
};

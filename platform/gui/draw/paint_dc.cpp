// CPaintDC: a painter on the window's widget while the window paints.
#include "platform/gui/draw/paint_dc.h"

#include <QPainter>
#include <QWidget>

#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr) {
  QWidget* widget = WidgetOf(m_hWnd);
  if (widget != nullptr && IsPainting(m_hWnd)) {
    m_painter = std::make_unique<QPainter>(widget);
    if (!m_painter->isActive()) m_painter.reset();
  }
  m_handle = m_painter ? std::make_unique<PainterDcHandle>(*m_painter)
                     : std::make_unique<PainterDcHandle>();
  if (m_painter) m_painter->setFont(widget->font());
  Attach(m_handle->handle());
  m_ps.hdc = m_hDC;
  m_ps.fErase = TRUE;
  if (widget != nullptr) m_ps.rcPaint = RECT{0, 0, widget->width(), widget->height()};
}

CPaintDC::~CPaintDC() {
  Detach();
  m_handle.reset();
  m_painter.reset();
}

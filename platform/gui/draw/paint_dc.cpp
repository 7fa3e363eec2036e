// CPaintDC: a painter on the window's widget while the window paints.
#include "platform/gui/draw/paint_dc.h"

#include <QPainter>
#include <QWidget>

#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr) {
  QWidget* widget = WidgetOf(m_hWnd);
  if (widget != nullptr && IsPainting(m_hWnd)) {
    painter_ = std::make_unique<QPainter>(widget);
    if (!painter_->isActive()) painter_.reset();
  }
  handle_ = painter_ ? std::make_unique<PainterDcHandle>(*painter_)
                     : std::make_unique<PainterDcHandle>();
  if (painter_) painter_->setFont(widget->font());
  Attach(handle_->handle());
  m_ps.hdc = m_hDC;
  m_ps.fErase = TRUE;
  if (widget != nullptr) m_ps.rcPaint = RECT{0, 0, widget->width(), widget->height()};
}

CPaintDC::~CPaintDC() {
  Detach();
  handle_.reset();
  painter_.reset();
}

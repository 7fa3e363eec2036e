// Lifetime of the device-context handle.
#include "platform/gui/draw/cdc_handle.h"

#include "platform/gui/draw/cdc.h"

HDC__::~HDC__() {
  // a CDC still bound would point at freed state: unbind it
  if (m_attached != nullptr) m_attached->m_hDC = nullptr;
}

PainterDcHandle::PainterDcHandle() : m_state(std::make_unique<HDC__>()) {}

PainterDcHandle::PainterDcHandle(QPainter& painter) : m_state(std::make_unique<HDC__>()) {
  m_state->m_painter = &painter;
}

PainterDcHandle::~PainterDcHandle() = default;

// The Qt window of a dialog: close requests, paint events and background clicks made
// messages.
#include "platform/gui/window/dialog_widget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QContextMenuEvent>

#include "platform/gui/base/win_messages.h"
#include "platform/gui/window/menu.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

void DialogWidget::closeEvent(QCloseEvent* event) {
  event->ignore();  // the dialog decides through its messages
  HWND hwnd = HandleOfWidget(this);
  if (!hwnd) return;
  if (hwnd->m_disabled) {
    m_closeHeld = true;  // for when the box over it is gone
    return;
  }
  SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWidget::ReleaseHeldClose() {
  if (!m_closeHeld) return;
  m_closeHeld = false;
  QCoreApplication::postEvent(this, new QCloseEvent);
}

void DialogWidget::paintEvent(QPaintEvent* event) {
  HWND hwnd = HandleOfWidget(this);
  if (!hwnd) return QWidget::paintEvent(event);
  hwnd->m_painting = true;
  SendMessage(hwnd, WM_PAINT, 0, 0);
  if (IsWindow(hwnd)) hwnd->m_painting = false;
}

void DialogWidget::contextMenuEvent(QContextMenuEvent* event) {
  HWND hwnd = HandleOfWidget(this);
  if (!hwnd || childAt(event->pos())) return event->ignore();
  event->accept();
  OpenSystemMenu(hwnd, event->globalPos().x(), event->globalPos().y());
}

void OpenSystemMenu(HWND hwnd, int x, int y) {
  CWnd* window = CWnd::FromHandle(hwnd);
  CMenu* menu = window ? window->GetSystemMenu(FALSE) : nullptr;
  if (!menu) return;
  UINT chosen = TrackPopupMenu(*menu, x, y, hwnd);
  if (chosen && IsWindow(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, chosen, 0);
}

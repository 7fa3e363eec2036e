// CloseOverBox: the main window's close, made while a box is over a running sweep, closes
// the box.
#include "ui/close_over_box.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

bool IsOwnedBy(const QWidget* w, const QWidget* owner) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (p == owner) return true;
  }
  return false;
}

}  // namespace

CloseOverBox::CloseOverBox(std::function<bool()> sweepRunning) : m_sweepRunning(std::move(sweepRunning)) {}

void CloseOverBox::Watch(QWidget* window) {
  m_window = window;
  window->installEventFilter(this);
}

bool CloseOverBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_window || event->type() != QEvent::Close) return false;
  HWND hwnd = HandleOfWidget(m_window);
  if (!hwnd || IsWindowEnabled(hwnd) || !m_sweepRunning()) return false;
  CloseBoxesOver(m_window);
  return false;  // the window holds the request for when the box is gone
}

void CloseOverBox::CloseBoxesOver(QWidget* window) {
  std::vector<QPointer<QWidget>> boxes;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != window && w->isVisible() && IsOwnedBy(w, window)) boxes.emplace_back(w);
  }
  for (const QPointer<QWidget>& box : boxes) {
    if (box) box->close();
  }
}

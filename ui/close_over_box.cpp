// CloseOverBox: the main window's close, made while a box is over a running sweep, closes
// the box.
#include "ui/close_over_box.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/gui/window/wnd.h"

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
  for (QWidget* w : ShownWindowsOwnedBy(window)) boxes.emplace_back(w);
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {  // innermost first
    if (*it) (*it)->close();
  }
}

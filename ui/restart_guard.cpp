// RestartGuard: no new sweep from a key that repeats the one that ended the last.
#include "ui/restart_guard.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/gui/dialog/input_guard.h"

void RestartGuard::MarkEnd() {
  m_marked = true;
  m_endedAt = InputGuardNow();
}

bool RestartGuard::WithinGuard() const { return m_marked && WithinInputGuard(m_endedAt); }

bool RestartGuard::RefusesKeyStart() const { return m_inKey && WithinGuard(); }

void RestartGuard::WatchSpaceOn(QWidget* button, std::function<bool()> idle) {
  m_button = button;
  m_idle = std::move(idle);
  button->installEventFilter(this);
}

bool RestartGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_button || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Space || (key->modifiers() & Qt::AltModifier)) return false;
  return m_idle && m_idle() && WithinGuard();
}

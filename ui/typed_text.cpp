// TypedText: keys that produce text, moved from the controls to the name field.
#include "ui/typed_text.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

bool IsTypedText(const QKeyEvent& key) {
  QString text = key.text();
  if (text.isEmpty() || text == QStringLiteral(" ")) return false;
  for (QChar ch : text) {
    if (!ch.isPrint()) return false;  // Ctrl+letter, Backspace, Delete ...
  }
  // Ctrl+Alt together is how some keyboards report AltGr: that makes text
  Qt::KeyboardModifiers mods = key.modifiers();
  bool ctrl = (mods & Qt::ControlModifier) != 0, alt = (mods & Qt::AltModifier) != 0;
  return ctrl == alt;
}

TypedTextRedirect::TypedTextRedirect(FocusField focusField) : m_focusField(std::move(focusField)) {}

void TypedTextRedirect::Watch(QWidget* window, QWidget* field) {
  window->installEventFilter(this);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w != field && !field->isAncestorOf(w)) w->installEventFilter(this);
  }
}

bool TypedTextRedirect::eventFilter(QObject* watched, QEvent* event) {
  // only at the key's own target: the same key offered again to the parents is left alone
  if (watched != QApplication::focusWidget()) return false;
  bool text = false;
  if (event->type() == QEvent::KeyPress) {
    text = IsTypedText(*static_cast<QKeyEvent*>(event));
  } else if (event->type() == QEvent::InputMethod) {
    auto* im = static_cast<QInputMethodEvent*>(event);
    text = !im->commitString().isEmpty() || !im->preeditString().isEmpty();
  }
  if (!text) return false;
  QWidget* field = m_focusField();
  if (!field) return false;
  QCoreApplication::sendEvent(field, event);
  return true;
}

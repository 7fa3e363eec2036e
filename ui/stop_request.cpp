// Telling stop requests apart: by kind of event, key and target widget.
#include "ui/stop_request.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// The Qt key of a mnemonic character (upper-case letter or digit), or 0.
int KeyOfMnemonic(char mnemonic) {
  if (mnemonic >= 'A' && mnemonic <= 'Z') return Qt::Key_A + (mnemonic - 'A');
  if (mnemonic >= '0' && mnemonic <= '9') return Qt::Key_0 + (mnemonic - '0');
  return 0;
}

StopRequest KeyRequest(const StopTargets& targets, QWidget* target, const QKeyEvent* key) {
  Qt::KeyboardModifiers mods = key->modifiers();
  bool alt = (mods & Qt::AltModifier) != 0, ctrl = (mods & Qt::ControlModifier) != 0;
  if (ctrl) return StopRequest::kNone;
  bool onButton = target == targets.cancelButton;
  switch (key->key()) {
    case Qt::Key_Escape: return alt ? StopRequest::kNone : StopRequest::kEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return alt ? StopRequest::kNone : StopRequest::kCancelPress;
    case Qt::Key_Space: return !alt && onButton ? StopRequest::kCancelPress : StopRequest::kNone;
    case Qt::Key_F4: return alt && !(mods & Qt::ShiftModifier) ? StopRequest::kClose : StopRequest::kNone;
    default: break;
  }
  int mnemonicKey = KeyOfMnemonic(targets.mnemonic);
  bool mnemonic = mnemonicKey != 0 && key->key() == mnemonicKey;
  return mnemonic && alt ? StopRequest::kCancelPress : StopRequest::kNone;
}

}  // namespace

StopRequest StopRequestOf(const StopTargets& targets, QObject* watched, QEvent* event) {
  if (!targets.window || !watched->isWidgetType()) return StopRequest::kNone;
  auto* target = static_cast<QWidget*>(watched);
  if (target->window() != targets.window) return StopRequest::kNone;
  switch (event->type()) {
    case QEvent::Close:
      return target == targets.window ? StopRequest::kClose : StopRequest::kNone;
    case QEvent::KeyPress:
      return KeyRequest(targets, target, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      bool left = mouse->button() == Qt::LeftButton;
      return left && target == targets.cancelButton ? StopRequest::kCancelPress : StopRequest::kNone;
    }
    default:
      return StopRequest::kNone;
  }
}

// The keyboard move mode: an application-wide filter that lives while the mode lasts.
#include "platform/gui/window/keyboard_move.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

class KeyboardMove;
QPointer<KeyboardMove>& Current() {
  static QPointer<KeyboardMove> current;
  return current;
}

class KeyboardMove : public QObject {
 public:
  explicit KeyboardMove(QWidget* window) : QObject(window), m_window(window), m_start(window->pos()) {}

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        Key(static_cast<QKeyEvent*>(event)->key());
        return true;
      case QEvent::ShortcutOverride:
      case QEvent::KeyRelease:
        return true;
      case QEvent::MouseButtonPress:
        End();
        return true;
      default:
        return false;
    }
  }

 private:
  void Key(int key) {
    switch (key) {
      case Qt::Key_Left: Step(-kKeyboardMoveStep, 0); break;
      case Qt::Key_Right: Step(kKeyboardMoveStep, 0); break;
      case Qt::Key_Up: Step(0, -kKeyboardMoveStep); break;
      case Qt::Key_Down: Step(0, kKeyboardMoveStep); break;
      case Qt::Key_Return:
      case Qt::Key_Enter: End(); break;
      case Qt::Key_Escape:
        if (m_window) m_window->move(m_start);
        End();
        break;
      default: break;  // other keys wait for the mode to end
    }
  }
  void Step(int dx, int dy) {
    if (m_window) m_window->move(m_window->pos() + QPoint(dx, dy));
  }
  void End() {
    if (Current() == this) Current() = nullptr;
    qApp->removeEventFilter(this);
    deleteLater();
  }

  QPointer<QWidget> m_window;  // the dialog being moved
  QPoint m_start;              // its place when the mode began
};

}  // namespace

void StartKeyboardMove(HWND dialog) {
  QWidget* window = WidgetOf(dialog);
  if (!window || !qApp || IsKeyboardMoveActive()) return;
  auto* mode = new KeyboardMove(window);
  Current() = mode;
  qApp->installEventFilter(mode);
}

bool IsKeyboardMoveActive() { return !Current().isNull(); }

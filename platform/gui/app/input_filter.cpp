// The layer's application-wide event filter: counts events, guards disabled dialogs,
// translates keys.
#include "platform/gui/app/input_filter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/gui/app/key_input.h"
#include "platform/gui/app/user_input.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/base/win_messages.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

std::uint64_t g_delivered = 0;  // events seen by the filter

// The virtual key of a Qt key, or 0 for keys the chain does not look at.
int VirtualKeyOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_F1: return VK_F1;
    case Qt::Key_F4: return VK_F4;
    case Qt::Key_F10: return VK_F10;
    case Qt::Key_Menu: return VK_APPS;
    default: return 0;
  }
}

// Offers one key press to the pre-translation chain; true when taken.
bool TranslateKey(HWND hwnd, QKeyEvent* key) {
  int vk = VirtualKeyOf(key->key());
  CWinApp* app = AfxGetApp();
  if (!vk || !app) return false;
  Qt::KeyboardModifiers mods = key->modifiers();
  bool shift = (mods & Qt::ShiftModifier) || key->key() == Qt::Key_Backtab;
  bool alt = (mods & Qt::AltModifier) != 0;
  KeyModifierScope scope(shift, (mods & Qt::ControlModifier) != 0, alt);
  MSG msg{hwnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, WPARAM(vk), 0, 0, {0, 0}};
  return app->PreTranslateMessage(&msg) != FALSE;
}

// The innermost shown window owned by `window` that takes input: the modal box over it.
QWidget* BoxOver(const QWidget* window) {
  std::vector<QWidget*> owned = ShownWindowsOwnedBy(window);
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    HWND hwnd = HandleOfWidget(*it);
    bool ownHandle = hwnd && WidgetOf(hwnd) == *it;
    if (!ownHandle || !hwnd->m_disabled) return *it;  // else a box with a box over it
  }
  return nullptr;
}

// A disabled window that the user clicks or the window manager activates hands the
// activation, and so the keyboard, to the box over it, as a modal box takes them. On X11
// the request is the window manager's to carry out; on Wayland the compositor may refuse
// it, and the keys then stay with the disabled window, which drops them.
void ActivateBoxOver(const QWidget* window) {
  QWidget* box = BoxOver(window);
  if (!box || box->isActiveWindow()) return;
  box->raise();
  box->activateWindow();
}

class InputFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    ++g_delivered;
    if (!watched->isWidgetType()) return false;
    QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate) {
      HWND top = TopLevelOf(HandleOfWidget(static_cast<QWidget*>(watched)));
      if (top && top->m_disabled) ActivateBoxOver(static_cast<QWidget*>(watched)->window());
      return false;
    }
    if (!IsUserInput(type)) return false;
    HWND hwnd = HandleOfWidget(static_cast<QWidget*>(watched));
    HWND top = TopLevelOf(hwnd);
    if (!top) return false;
    if (top->m_disabled) {  // a disabled window takes no input
      if (type == QEvent::MouseButtonPress) ActivateBoxOver(static_cast<QWidget*>(watched)->window());
      return true;
    }
    // The desktop turns the menu key into a context-menu request as well as a key press;
    // the press is the one the dialog's keys answer (VK_APPS), so the request goes.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
      return true;
    if (event->type() != QEvent::KeyPress) return false;
    // A press the chain leaves is offered again as it propagates to the parents; the
    // chain's answer depends only on the key and the focus, so it stays "not taken".
    return TranslateKey(hwnd, static_cast<QKeyEvent*>(event));
  }
};

}  // namespace

void EnsureInputFilter() {
  static QPointer<QCoreApplication> installedOn;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || installedOn == app) return;
  installedOn = app;
  auto* filter = new InputFilter;
  filter->setParent(app);  // goes with the application object
  app->installEventFilter(filter);
}

std::uint64_t DeliveredEventCount() { return g_delivered; }

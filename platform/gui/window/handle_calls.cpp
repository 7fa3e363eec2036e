// The free calls on window handles: sending, posting, the layer's default handling of
// messages, focus, enabling, showing and styles.
#include "platform/gui/window/wnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QWidget>
#include <QWindow>

#include "platform/bounded_copy.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/resources/icon.h"
#include "platform/gui/window/dialog_widget.h"
#include "platform/gui/window/keyboard_move.h"
#include "platform/gui/window/menu.h"
#include "platform/gui/window/posted_messages.h"
#include "platform/gui/window/send_stack.h"
#include "platform/gui/window/window_handle.h"

namespace {

// Applies both recorded icons to a top-level widget.
void ApplyWindowIcon(HWND hwnd) {
  QIcon icon;
  for (HICON h : {hwnd->m_smallIcon, hwnd->m_bigIcon}) {
    if (!h) continue;
    for (const QSize& size : IconAllSizes(h).availableSizes()) {
      icon.addPixmap(IconAllSizes(h).pixmap(size));
    }
  }
  if (hwnd->m_widget) hwnd->m_widget->setWindowIcon(icon);
}

// What a dialog does with a close request: the cancel command, unless its cancel button
// exists and is disabled.
void DialogCloseRequest(HWND hwnd) {
  HWND cancel = GetDlgItem(hwnd, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) return;
  SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED),
              reinterpret_cast<LPARAM>(cancel));
}

// A context-menu request nobody took: a control passes it to its parent; a dialog opens
// its system menu, at the point given or, from the keyboard (-1), at its top-left corner.
void ContextMenuRequest(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (!hwnd->m_topLevel) {
    if (hwnd->m_parent) SendMessage(hwnd->m_parent, WM_CONTEXTMENU, wParam, lParam);
    return;
  }
  QWidget* widget = hwnd->m_widget.data();
  if (!widget) return;
  QPoint at = widget->mapToGlobal(QPoint(0, 0));
  if (lParam != LPARAM(-1)) at = QPoint(short(LOWORD(DWORD(lParam))), short(HIWORD(DWORD(lParam))));
  OpenSystemMenu(hwnd, at.x(), at.y());
}

// The system commands the layer carries out.
void SystemCommand(HWND hwnd, UINT command) {
  QWidget* widget = hwnd->m_widget.data();
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    case SC_MOVE:
      if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // a Wayland client cannot place its own window: the compositor moves it, if it
        // takes the request; where it refuses, Move is greyed from then on
        QWindow* window = widget ? widget->windowHandle() : nullptr;
        if (!window || !window->startSystemMove()) {
          CWnd* owner = CWnd::FromHandle(hwnd);
          if (CMenu* menu = owner ? owner->GetSystemMenu(FALSE) : nullptr)
            menu->EnableMenuItem(SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
        }
      } else {
        StartKeyboardMove(hwnd);
      }
      break;
    case SC_MINIMIZE:
      if (widget) widget->showMinimized();
      break;
    case SC_RESTORE:
      if (widget) widget->showNormal();
      break;
    default:
      break;
  }
}

}  // namespace

// ---- free calls

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) return 0;
  SendScope scope(hwnd, message, wParam, lParam);
  CWnd* target = CWnd::FromHandle(hwnd);
  return target ? target->WindowProc(message, wParam, lParam)
                : DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) return FALSE;
  PostLayerMessage(hwnd, message, wParam, lParam);
  return TRUE;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) return 0;
  bool dialog = hwnd->m_topLevel;
  switch (message) {
    case WM_SETTEXT:
      hwnd->m_text = reinterpret_cast<LPCSTR>(lParam);
      if (dialog && hwnd->m_widget) hwnd->m_widget->setWindowTitle(hwnd->m_text.ToDisplayText());
      return TRUE;
    case WM_GETTEXT:
      return CopyBounded(hwnd->m_text.Bytes(), reinterpret_cast<LPSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH:
      return hwnd->m_text.GetLength();
    case WM_CLOSE:
      if (dialog) DialogCloseRequest(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      SystemCommand(hwnd, UINT(wParam));
      return 0;
    case WM_CONTEXTMENU:
      ContextMenuRequest(hwnd, wParam, lParam);
      return 0;
    case WM_SETICON: {
      HICON& slot = wParam == ICON_BIG ? hwnd->m_bigIcon : hwnd->m_smallIcon;
      HICON previous = slot;
      slot = reinterpret_cast<HICON>(lParam);
      if (dialog) ApplyWindowIcon(hwnd);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? hwnd->m_bigIcon : hwnd->m_smallIcon);
    case WM_INITDIALOG:
      return TRUE;
    default:
      return 0;  // WM_PAINT: the widget paints itself; WM_QUERYDRAGICON: no cursor
  }
}

HWND GetFocus() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus && QApplication::activeWindow()) focus = QApplication::activeWindow()->focusWidget();
  return focus ? HandleOfWidget(focus) : nullptr;
}

HWND SetFocus(HWND hwnd) {
  HWND previous = GetFocus();
  if (QWidget* widget = WidgetOf(hwnd)) {
    if (hwnd->m_topLevel) {
      widget->activateWindow();
    } else {
      widget->setFocus(Qt::OtherFocusReason);
    }
  }
  return previous;
}

HWND GetParent(HWND hwnd) { return IsWindow(hwnd) ? hwnd->m_parent : nullptr; }

HWND GetDlgItem(HWND dialog, int id) {
  if (!IsWindow(dialog)) return nullptr;
  for (const auto& child : dialog->m_children) {
    if (child->m_id == id) return child.get();
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return IsWindow(hwnd) ? hwnd->m_id : 0; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (!IsWindow(hwnd)) return FALSE;
  BOOL wasDisabled = !IsWindowEnabled(hwnd);
  if (hwnd->m_topLevel) {
    hwnd->m_disabled = !enable;
    auto* dialog = dynamic_cast<DialogWidget*>(hwnd->m_widget.data());
    if (enable && dialog) dialog->ReleaseHeldClose();
  } else if (hwnd->m_widget) {
    hwnd->m_widget->setEnabled(enable != FALSE);
  }
  if (wasDisabled == (enable != FALSE)) SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  if (hwnd->m_topLevel) return !hwnd->m_disabled;
  return hwnd->m_widget && hwnd->m_widget->isEnabled();
}

BOOL IsWindowVisible(HWND hwnd) {
  QWidget* widget = WidgetOf(hwnd);
  return widget && widget->isVisible();
}

BOOL ShowWindow(HWND hwnd, int command) {
  QWidget* widget = WidgetOf(hwnd);
  if (!widget) return FALSE;
  BOOL wasVisible = !widget->isHidden();
  switch (command) {
    case SW_HIDE:
      widget->hide();
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      widget->showMinimized();
      break;
    case SW_RESTORE:
      widget->showNormal();
      break;
    default:
      widget->show();
      if (widget->isWindow()) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) widget->raise();
        widget->activateWindow();
      }
      break;
  }
  return wasVisible;
}

DWORD GetWindowStyle(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  DWORD style = hwnd->m_style & ~(WS_VISIBLE | WS_DISABLED);
  if (hwnd->m_widget && !hwnd->m_widget->isHidden()) style |= WS_VISIBLE;
  if (!IsWindowEnabled(hwnd)) style |= WS_DISABLED;
  return style;
}

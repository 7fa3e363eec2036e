// The default-button frame: on the focused push button, else on the default button.
#include "platform/gui/dialog/default_button.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "platform/gui/base/win_messages.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

bool IsPushButton(HWND control) {
  const DWORD kind = control->m_style & BS_TYPEMASK;
  return IsClass(control, "button") && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

// The control of `dialog` that holds the window's focus, active or not; null for none.
HWND FocusControlOf(HWND dialog) {
  QWidget* window = WidgetOf(dialog);
  QWidget* focus = window ? window->focusWidget() : nullptr;
  HWND control = focus ? HandleOfWidget(focus) : nullptr;
  return control && control != dialog && TopLevelOf(control) == dialog ? control : nullptr;
}

}  // namespace

void ShowDefaultFrame(HWND dialog) {
  if (!IsWindow(dialog)) return;
  HWND focus = FocusControlOf(dialog);
  const bool onPushButton = focus && IsPushButton(focus);
  const LRESULT def = ::SendMessage(dialog, DM_GETDEFID, 0, 0);
  const int defId = HIWORD(DWORD(def)) == DC_HASDEFID ? LOWORD(DWORD(def)) : -1;
  for (const auto& child : dialog->m_children) {
    HWND control = child.get();
    auto* button = qobject_cast<QPushButton*>(WidgetOf(control));
    if (!button || !IsPushButton(control)) continue;
    button->setDefault(onPushButton ? control == focus : control->m_id == defId);
  }
}

void FollowFocusWithDefaultFrame(HWND dialog) {
  QWidget* window = WidgetOf(dialog);
  if (!window) return;
  QPointer<QWidget> guard(window);
  QObject::connect(qApp, &QApplication::focusChanged, window, [dialog, guard](QWidget*, QWidget* now) {
    if (guard && now && now->window() == guard) ShowDefaultFrame(dialog);
  });
}

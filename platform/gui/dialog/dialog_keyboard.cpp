// CDialog's keyboard handling (the dialog manager's part of the pre-translation chain):
// tab order, Enter, Escape, mnemonics (with Alt), F1, Alt+F4, the system menu key and the
// context-menu keys.
#include <QWidget>
#include <vector>

#include "platform/gui/app/key_input.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/dialog/default_button.h"
#include "platform/gui/dialog/dialog.h"
#include "platform/gui/text/mnemonic_text.h"
#include "platform/gui/window/dialog_widget.h"
#include "platform/gui/window/window_handle.h"

namespace {

bool IsShownAndEnabled(HWND control) {
  DWORD style = GetWindowStyle(control);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool IsPushButton(HWND control) {
  DWORD kind = control->m_style & BS_TYPEMASK;
  return IsClass(control, "button") && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

bool IsButtonOfAnyKind(HWND control) {
  return IsClass(control, "button") && (control->m_style & BS_TYPEMASK) != BS_GROUPBOX;
}

bool TakesMnemonicAsFocus(HWND control) {  // statics and group boxes pass the focus on
  return IsClass(control, "static") ||
         (IsClass(control, "button") && (control->m_style & BS_TYPEMASK) == BS_GROUPBOX);
}

// The dialog's controls in template order.
std::vector<HWND> ControlsOf(HWND dialog) {
  std::vector<HWND> controls;
  for (const auto& child : dialog->m_children) controls.push_back(child.get());
  return controls;
}

int IndexOf(const std::vector<HWND>& controls, HWND control) {
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i] == control) return int(i);
  }
  return -1;
}

// The next (or previous) visible, enabled tab stop after `from`, wrapping around.
HWND NextTabStop(HWND dialog, HWND from, bool backwards) {
  std::vector<HWND> controls = ControlsOf(dialog);
  int n = int(controls.size());
  if (n == 0) return nullptr;
  int at = IndexOf(controls, from);
  if (at < 0) at = backwards ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    HWND c = controls[size_t(((at + (backwards ? -step : step)) % n + n) % n)];
    if ((c->m_style & WS_TABSTOP) && IsShownAndEnabled(c)) return c;
  }
  return nullptr;
}

// The control after `from` (in order, wrapping) that can take the focus.
HWND NextFocusable(HWND dialog, HWND from) {
  std::vector<HWND> controls = ControlsOf(dialog);
  int n = int(controls.size()), at = IndexOf(controls, from);
  for (int step = 1; step < n; ++step) {
    HWND c = controls[size_t((at + step) % n)];
    if (!TakesMnemonicAsFocus(c) && IsShownAndEnabled(c)) return c;
  }
  return nullptr;
}

// The next (or previous) focusable control of the group that holds `from`, wrapping
// within the group; a group runs from a WS_GROUP control to the next one.
HWND NextInGroup(HWND dialog, HWND from, bool backwards) {
  std::vector<HWND> controls = ControlsOf(dialog);
  int at = IndexOf(controls, from);
  if (at < 0) return nullptr;
  int first = at, last = at;
  while (first > 0 && !(controls[size_t(first)]->m_style & WS_GROUP)) --first;
  while (last + 1 < int(controls.size()) && !(controls[size_t(last + 1)]->m_style & WS_GROUP)) ++last;
  int n = last - first + 1;
  for (int step = 1; step < n; ++step) {
    int offset = ((at - first + (backwards ? -step : step)) % n + n) % n;
    HWND c = controls[size_t(first + offset)];
    if (!TakesMnemonicAsFocus(c) && IsShownAndEnabled(c)) return c;
  }
  return nullptr;
}

// The control whose text marks `key` as its mnemonic, searching after the focus.
HWND MnemonicOwner(HWND dialog, HWND focus, char key) {
  std::vector<HWND> controls = ControlsOf(dialog);
  int n = int(controls.size()), at = IndexOf(controls, focus);
  for (int step = 1; step <= n; ++step) {
    HWND c = controls[size_t(((at + step) % n + n) % n)];
    if (IsClass(c, "edit") || !IsShownAndEnabled(c)) continue;
    if (IsClass(c, "static") && (c->m_style & SS_NOPREFIX)) continue;
    if (MnemonicOf(c->m_text) == key) return c;
  }
  return nullptr;
}

void SendCommand(HWND dialog, int id, HWND control) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

}  // namespace

BOOL CDialog::PreTranslateMessage(MSG* msg) { return IsDialogMessage(msg); }

void CDialog::NextDlgCtrl() {
  if (HWND next = NextTabStop(m_hWnd, ::GetFocus(), false)) GotoDlgCtrl(FromHandle(next));
}

void CDialog::PrevDlgCtrl() {
  if (HWND prev = NextTabStop(m_hWnd, ::GetFocus(), true)) GotoDlgCtrl(FromHandle(prev));
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (!control || !IsWindow(control->m_hWnd)) return;
  if (QWidget* window = WidgetOf(m_hWnd)) {
    window->setAttribute(Qt::WA_KeyboardFocusChange);  // the styles then draw the focus
  }
  ::SetFocus(control->m_hWnd);
  ShowDefaultFrame(m_hWnd);
  if (IsClass(control->m_hWnd, "edit")) ::SendMessage(control->m_hWnd, EM_SETSEL, 0, -1);
}

BOOL CDialog::IsDialogMessage(MSG* msg) {
  HWND dialog = m_hWnd;
  if (!IsWindow(dialog) || TopLevelOf(msg->hwnd) != dialog) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  bool alt = msg->message == WM_SYSKEYDOWN;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  HWND focus = ::GetFocus();
  if (TopLevelOf(focus) != dialog) focus = nullptr;
  int vk = int(msg->wParam);
  switch (vk) {
    case VK_F1: {  // help: to the main window, which routes it on
      if (alt || ctrl || shift) return FALSE;
      CWnd* main = AfxGetMainWnd();
      HWND target = main && IsWindow(main->m_hWnd) ? main->m_hWnd : dialog;
      ::SendMessage(target, WM_COMMAND, MAKEWPARAM(WORD(ID_HELP), 0), 0);
      return TRUE;
    }
    case VK_TAB:
      if (alt || ctrl) return FALSE;
      shift ? PrevDlgCtrl() : NextDlgCtrl();
      return TRUE;
    case VK_RETURN: {
      if (alt || ctrl) return FALSE;
      if (focus && IsPushButton(focus)) {
        SendCommand(dialog, focus->m_id, focus);
        return TRUE;
      }
      LRESULT def = SendMessage(DM_GETDEFID, 0, 0);
      int id = HIWORD(DWORD(def)) == DC_HASDEFID ? LOWORD(DWORD(def)) : IDOK;
      HWND button = ::GetDlgItem(dialog, id);
      if (!button || IsShownAndEnabled(button)) SendCommand(dialog, id, button);
      return TRUE;
    }
    case VK_F4:  // Alt+F4 where no window manager took it: the system menu's Close
      if (!alt || ctrl || shift) return FALSE;
      ::SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
      return TRUE;
    case VK_ESCAPE:
      if (alt || ctrl) return FALSE;
      SendCommand(dialog, IDCANCEL, ::GetDlgItem(dialog, IDCANCEL));
      return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {  // within a group of buttons; edits keep their arrows
      if (alt || ctrl || !focus || !IsButtonOfAnyKind(focus)) return FALSE;
      HWND next = NextInGroup(dialog, focus, vk == VK_LEFT || vk == VK_UP);
      if (next) GotoDlgCtrl(FromHandle(next));
      return TRUE;
    }
    case VK_APPS:
    case VK_F10: {  // the menu key or Shift+F10: the focused control's menu
      if (alt || ctrl || (vk == VK_F10 && !shift)) return FALSE;
      HWND target = focus ? focus : dialog;
      ::SendMessage(target, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), LPARAM(-1));
      return TRUE;
    }
    case VK_SPACE:
      if (!alt) return FALSE;
      if (QWidget* widget = WidgetOf(dialog)) {
        QPoint corner = widget->mapToGlobal(QPoint(0, 0));
        OpenSystemMenu(dialog, corner.x(), corner.y());
      }
      return TRUE;
    default:
      break;
  }
  // mnemonics: only with Alt, so that a letter typed on a button or check box is never a
  // press (it goes on to the control, which does nothing with it)
  bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
  if (!letter || ctrl || !alt) return FALSE;
  HWND owner = MnemonicOwner(dialog, focus, char(vk));
  if (!owner) return alt ? TRUE : FALSE;
  if (TakesMnemonicAsFocus(owner)) {
    if (HWND next = NextFocusable(dialog, owner)) GotoDlgCtrl(FromHandle(next));
  } else if (IsPushButton(owner)) {
    SendCommand(dialog, owner->m_id, owner);
  } else {
    GotoDlgCtrl(FromHandle(owner));
    ::SendMessage(owner, BM_CLICK, 0, 0);
  }
  return TRUE;
}

// CWnd: a window's object side and its message path (the free calls on handles are in
// handle_calls.cpp).
#include "platform/gui/window/wnd.h"

#include <QWidget>
#include <algorithm>
#include <string>

#include "platform/gui/base/draw_item_struct.h"
#include "platform/gui/base/usage_check.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/window/data_exchange.h"
#include "platform/gui/window/menu.h"
#include "platform/gui/window/send_stack.h"
#include "platform/gui/window/window_handle.h"

// ---- objects and handles

CWnd::~CWnd() {
  HWND h = m_hWnd;
  // The class object is owned by the record, so its destruction must not touch the window.
  if (!IsWindow(h) || h->m_classObject.get() == this) return;
  if (h->m_object != this) return;
  if (h->m_classObject) {
    // A front object bound over a class object gives the window back: the control lives on and the
    // class object receives its messages again. Without a class object, as for a dialog, the
    // window is destroyed with its object, and no WM_DESTROY is sent on this path.
    h->m_object = h->m_classObject.get();
    m_hWnd = nullptr;
  } else {
    DestroyWindowTree(h);
  }
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  return hwnd->m_object ? hwnd->m_object : hwnd->m_classObject.get();
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  TOLVANE_REQUIRE(IsWindow(hwnd), "SubclassWindow: not a window of the layer");
  TOLVANE_REQUIRE(m_hWnd == nullptr || m_hWnd == hwnd,
                  "SubclassWindow: the object is already bound to another window");
  CWnd* current = hwnd->m_object;
  // Binding the same object twice is allowed, and so is displacing the class object; any other
  // bound object is refused.
  TOLVANE_REQUIRE(current == nullptr || current == this || current == hwnd->m_classObject.get(),
                  "SubclassWindow: control %d is already bound to another object", hwnd->m_id);
  // The class object keeps its own m_hWnd, because DefWindowProc still forwards to it whatever the
  // new front object does not handle.
  hwnd->m_object = this;
  m_hWnd = hwnd;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND control = parent ? ::GetDlgItem(parent->m_hWnd, int(id)) : nullptr;
  return control ? SubclassWindow(control) : FALSE;
}

QWidget* CWnd::GetWidget() const { return WidgetOf(m_hWnd); }

// ---- the message path

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // A taken message returns what its handler stored in result, or 0 if it stored nothing; an
  // untaken one returns the default's answer.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    case WM_NOTIFY:
      return OnNotify(wParam, lParam, result);
    case WM_DRAWITEM: {
      auto* request = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      CWnd* control = request ? FromHandle(request->hwndItem) : nullptr;
      // The control gets the first chance to draw itself. If it declines, the break leads to this
      // window's own map below.
      if (control && control->OnChildNotify(message, wParam, lParam, result)) return TRUE;
      break;
    }
    default:
      break;
  }
  return DispatchFromMap(message, 0, 0, wParam, lParam, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  LRESULT ignored = 0;
  CWnd* control = FromHandle(reinterpret_cast<HWND>(lParam));
  // Skipped when lParam names no live window, as for a menu command, or when it names this window
  // itself. A taken message stops here and never reaches the map.
  if (control && control != this && control->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored)) {
    return TRUE;
  }
  // The low word is the id and the high word the notification code: wParam 0x00030064 gives id 100
  // and code 3.
  return OnCmdMsg(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam)), wParam, lParam, &ignored);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  CWnd* control = FromHandle(header->hwndFrom);
  if (control && control != this && control->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) {
    return TRUE;
  }
  return DispatchFromMap(WM_NOTIFY, header->code, UINT(header->idFrom), wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND h = m_hWnd;
  // A handler may have destroyed the window before the message got here, which also cleared
  // m_hWnd.
  if (!IsWindow(h)) return 0;
  // The front object hands over to the class object's WindowProc, so that object's map and
  // overrides get their turn. When the class object arrives here itself, the comparison with this
  // sends it on to the layer's defaults; without it the call would recurse forever.
  if (h->m_classObject && h->m_classObject.get() != this) {
    return h->m_classObject->WindowProc(message, wParam, lParam);
  }
  return ::DefWindowProc(h, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  const auto& stack = SendStack();
  // Searched from the innermost send outwards, since sends to other windows may lie on top. With
  // A's WM_COMMAND below B's WM_SETTEXT, Default() on A finds the WM_COMMAND.
  auto it = std::find_if(stack.rbegin(), stack.rend(),
                         [this](const SentMessage& s) { return s.hwnd == m_hWnd; });
  TOLVANE_REQUIRE(it != stack.rend(), "Default() called outside a handler of its window");
  // Copied because further sends during DefWindowProc push onto the same vector and may move its
  // elements.
  SentMessage current = *it;
  return DefWindowProc(current.message, current.wParam, current.lParam);
}

// ---- children and texts

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

void CWnd::SetDlgItemText(int id, LPCSTR text) {
  ::SendMessage(::GetDlgItem(m_hWnd, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  // The sign flag matters for values above INT_MAX: 0xFFFFFFFF becomes "-1" when signed and
  // "4294967295" when not.
  std::string text = isSigned ? std::to_string(int(value)) : std::to_string(value);
  SetDlgItemText(id, text.c_str());
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  CWnd* control = GetDlgItem(id);
  // Emptied first, so a missing control yields an empty text and length 0, not the caller's old
  // contents.
  text.Empty();
  if (control) control->GetWindowText(text);
  return text.GetLength();
}

void CWnd::SetWindowText(LPCSTR text) {
  SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void CWnd::GetWindowText(CString& text) const {
  int length = GetWindowTextLength();
  // One byte more than the length leaves room for the terminating null: a text of 5 bytes gets a
  // buffer of 6.
  std::string bytes(size_t(length) + 1, '\0');
  LRESULT got = ::SendMessage(m_hWnd, WM_GETTEXT, WPARAM(bytes.size()),
                              reinterpret_cast<LPARAM>(bytes.data()));
  // Cuts the buffer to the count WM_GETTEXT reported, which drops the terminator; a negative
  // answer counts as 0.
  bytes.resize(size_t(std::max<LRESULT>(0, got)));
  text = CString(std::move(bytes));
}

int CWnd::GetWindowTextLength() const { return int(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0)); }

// ---- state and geometry

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

BOOL CWnd::IsIconic() const {
  QWidget* widget = GetWidget();
  return widget && widget->isMinimized();
}

void CWnd::GetClientRect(LPRECT rect) const {
  QWidget* widget = GetWidget();
  *rect = {0, 0, widget ? widget->width() : 0, widget ? widget->height() : 0};
}

DWORD CWnd::GetStyle() const { return GetWindowStyle(m_hWnd); }

void CWnd::UpdateWindow() {
  // repaint() paints before it returns, whereas update() would only queue the painting.
  if (QWidget* widget = GetWidget()) widget->repaint();
}

BOOL CWnd::DestroyWindow() {
  // The handle is kept in a local because a WM_DESTROY handler may itself destroy the window and
  // so clear m_hWnd. The message goes out while objects and children are still bound;
  // DestroyWindowTree then checks the handle again.
  HWND h = m_hWnd;
  if (!IsWindow(h)) return FALSE;
  ::SendMessage(h, WM_DESTROY, 0, 0);
  DestroyWindowTree(h);
  return TRUE;
}

// ---- focus

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

// ---- boxes, menus, icons, data exchange

CMenu* CWnd::GetSystemMenu(BOOL revert) const {
  HWND h = m_hWnd;
  if (!IsWindow(h) || !(h->m_style & WS_SYSMENU)) return nullptr;
  // Made on first request and owned by the window's record, so the returned pointer must not be
  // deleted or kept beyond the window's life.
  if (!h->m_systemMenu) {
    h->m_systemMenu = std::make_unique<CMenu>();
    h->m_systemMenu->ResetToSystemItems();
  }
  // Reverting drops the caller's changes to the menu and returns null, so a second call with FALSE
  // is needed to get the menu.
  if (revert) {
    h->m_systemMenu->ResetToSystemItems();
    return nullptr;
  }
  return h->m_systemMenu.get();
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL big) const {
  return reinterpret_cast<HICON>(
      ::SendMessage(m_hWnd, WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// CWnd: the object side of a window, its message path, and the free window calls on
// handles (SendMessage, GetFocus, ...).
//
// Index
//   1. handles and objects: m_hWnd, FromHandle, SubclassWindow
//   2. the message path: SendMessage -> WindowProc -> OnWndMsg (map) -> DefWindowProc
//   3. children, texts, state, geometry, focus
//   4. boxes, menus, icons, data exchange
//   5. free calls on handles (handle_calls.cpp; the members are in wnd.cpp)
//
// Rules of use:
//   - Every window of the layer has exactly one object that receives its messages, its
//     "front" object: a member bound with SubclassWindow/DDX_Control, otherwise the
//     object of its window class (which the builder made) or, for a dialog, the CDialog.
//     FromHandle returns that object; it never makes a temporary. Cast the result only
//     to the class the window really has (controls' class objects derive from CButton,
//     CEdit, CStatic, CListCtrl ... so the usual casts hold).
//   - SendMessage(hwnd, msg, w, l) calls the front object's WindowProc at once, on the
//     caller's stack. WindowProc offers the message to OnWndMsg, which:
//       WM_COMMAND from a control: the control's OnChildNotify, then OnCmdMsg (the map
//                  by code and id; a dialog then asks the application object);
//       WM_NOTIFY:  the sender's OnChildNotify, then the map by code and id;
//       WM_DRAWITEM: the control's OnChildNotify (the reflection: a control class calls
//                  its DrawItem there), then the map;
//       anything else: the map by message.
//     What nobody takes goes to DefWindowProc: the window class's own behaviour (the
//     class object's DefWindowProc for controls), then the layer's defaults:
//       WM_CLOSE -> WM_COMMAND IDCANCEL (dialogs); WM_SYSCOMMAND SC_CLOSE -> WM_CLOSE;
//       SC_MOVE -> keyboard move (keyboard_move.h); WM_PAINT -> ordinary painting;
//       WM_SETTEXT/WM_GETTEXT/WM_GETTEXTLENGTH -> the window's text; WM_SETICON/
//       WM_GETICON -> the window's icons; WM_QUERYDRAGICON -> 0.
//   - Default() passes the message being handled (the innermost send to this window) to
//     DefWindowProc; call it only from inside a handler of this window.
//   - A window class implements its messages by overriding DefWindowProc in its class
//     object and calling CWnd::DefWindowProc for the rest.
//   - An object bound to a window is unbound when the window is destroyed (m_hWnd becomes
//     null); an object destroyed while bound unbinds itself first.
//
// The room platform/gui/window/ (this is its main header). windows. CWnd and the free
// calls on handles, the handle records, command targets and message maps, sends in
// progress and posted messages, menus, the modal responder, data exchange, the keyboard
// move, the top-level widget and its accessible interface. It links text;
// platform/gui/README.md draws the rooms and their arrows.

#pragma once

#include <vector>

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/text/cstring.h"
#include "platform/gui/window/cmd_target.h"

class CDataExchange;
class CMenu;
class QWidget;

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  ~CWnd() override;

  HWND m_hWnd = nullptr;  // the window this object is bound to, or null

  // 1. handles and objects
  HWND GetSafeHwnd() const { return m_hWnd; }  // the bound window, or null
  static CWnd* FromHandle(HWND hwnd);          // the window's front object; null for null
  BOOL SubclassWindow(HWND hwnd);              // become hwnd's front object
  BOOL SubclassDlgItem(UINT id, CWnd* parent); // SubclassWindow on parent's control id
  QWidget* GetWidget() const;                  // the window's Qt widget, or null

  // 2. the message path
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default();                           // DefWindowProc of the current message
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A message from this control to its parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM),
  // offered back to this control's object first; TRUE when taken (then *result counts).
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Keyboard input before it is dispatched; TRUE when taken (a dialog's keys).
  virtual BOOL PreTranslateMessage(MSG* msg);

  // 3. children and texts
  CWnd* GetDlgItem(int id) const;              // the child with that id, or null
  int GetDlgCtrlID() const;                    // this window's id (-1 for none)
  void SetDlgItemText(int id, LPCSTR text);
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  int GetDlgItemText(int id, CString& text) const;           // returns the length
  void SetWindowText(LPCSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;

  // state and geometry
  BOOL EnableWindow(BOOL enable = TRUE);       // returns TRUE if it was disabled before
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);                // SW_...; returns TRUE if it was visible
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;                       // minimised
  void GetClientRect(LPRECT rect) const;       // 0, 0, width, height
  DWORD GetStyle() const;                      // WS_ and class bits
  void UpdateWindow();                         // repaints now if needed
  BOOL DestroyWindow();                        // destroys the window and its children

  // focus
  CWnd* SetFocus();                            // focus here; returns the previous owner

  // 4. boxes, menus, icons, data exchange
  // A message box owned by this window and modal to it; caption null: the app's name.
  // Defined with the message boxes (dialog/message_box.cpp), the room that owns them.
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = 0);
  CMenu* GetSystemMenu(BOOL revert) const;     // the window's system menu (revert: reset)
  HICON SetIcon(HICON icon, BOOL big);         // WM_SETICON; returns the previous icon
  HICON GetIcon(BOOL big) const;
  BOOL UpdateData(BOOL saveAndValidate = TRUE);      // runs DoDataExchange
  virtual void DoDataExchange(CDataExchange* pDX);   // binds controls; nothing here

  DECLARE_MESSAGE_MAP()
};

// 5. free calls on handles
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);  // layer defaults
BOOL IsWindow(HWND hwnd);             // a live window of the layer
HWND GetFocus();                      // the window with the keyboard focus, or null
HWND SetFocus(HWND hwnd);             // returns the previous focus window
HWND GetParent(HWND hwnd);            // parent or owner
HWND GetDlgItem(HWND dialog, int id); // child with that id
int GetDlgCtrlID(HWND hwnd);          // its id
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int command);
DWORD GetWindowStyle(HWND hwnd);
QWidget* WidgetOf(HWND hwnd);         // the window's Qt widget, or null
HWND HandleOfWidget(const QWidget* widget);  // the window of widget or its nearest parent
// The shown top-level windows owned by `owner` (boxes and dialogs over it, at any depth),
// innermost last.
std::vector<QWidget*> ShownWindowsOwnedBy(const QWidget* owner);

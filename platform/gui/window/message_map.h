// Message maps: the static tables that bind window messages, commands and notifications
// to member functions, each chained to its base class's table.
//
// Index
//   1. the table types
//   2. DECLARE_MESSAGE_MAP / BEGIN_MESSAGE_MAP / END_MESSAGE_MAP
//   3. entry macros
//
// Rules of use:
//   - A class that has a map writes DECLARE_MESSAGE_MAP() in its body (it leaves the
//     access at protected) and, in its .cpp, BEGIN_MESSAGE_MAP(Class, Base) ... entries ...
//     END_MESSAGE_MAP(). Base must be the class's direct base that has a map.
//   - Lookup runs from the object's own table to CCmdTarget's; the first entry that
//     matches wins, so a derived class's entry hides its base's for the same message.
//   - Handler signatures (names are the caller's choice):
//       ON_WM_SYSCOMMAND()        void OnSysCommand(UINT nID, LPARAM lParam)
//       ON_WM_PAINT()             void OnPaint()
//       ON_WM_QUERYDRAGICON()     HCURSOR OnQueryDragIcon()
//       ON_WM_CLOSE()             void OnClose()
//       ON_WM_CONTEXTMENU()       void OnContextMenu(CWnd* pWnd, POINT point)
//                                   (point in screen pixels; -1, -1 from the keyboard)
//       ON_BN_CLICKED(id, fn)     void fn()
//       ON_COMMAND(id, fn)        void fn()
//       ON_NOTIFY(code, id, fn)   void fn(NMHDR* pNMHDR, LRESULT* pResult)
//   - fn may be qualified to name a base's handler: ON_COMMAND(ID_HELP, CWinApp::OnHelp).
//   - The same (message, code, id) twice in one table is a usage error, checked the first
//     time the table is searched.
#pragma once

#include "platform/gui/base/nmhdr.h"
#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/base/win_messages.h"

class CCmdTarget;

// 1. Calls one handler on `target`, which is of the table's class; returns its result.
using AFX_PMSG_THUNK = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

// One binding.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;       // the window message (WM_COMMAND, WM_NOTIFY, WM_PAINT ...)
  UINT nCode;          // WM_COMMAND / WM_NOTIFY: the notification code, else 0
  UINT nID;            // WM_COMMAND / WM_NOTIFY: the control or command id, else 0
  AFX_PMSG_THUNK pfn;  // the handler call; null ends the table
};

// One class's table and the way to its base's.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // the base class's table; null for CCmdTarget
  const AFX_MSGMAP_ENTRY* lpEntries;     // this class's entries
};

// 2. declaration and definition
#define DECLARE_MESSAGE_MAP()                          \
 protected:                                            \
  static const AFX_MSGMAP* GetThisMessageMap();        \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                              \
    using ThisClass = theClass;                                                  \
    using TheBaseClass = baseClass;                                              \
    static_cast<void>(sizeof(ThisClass));                                        \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                         \
      {0, 0, 0, nullptr}};                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,       \
                                          &_messageEntries[0]};                   \
    return &messageMap;                                                          \
  }

// 3. entries
#define ON_WM_SYSCOMMAND()                                                    \
  {WM_SYSCOMMAND, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {     \
     static_cast<ThisClass*>(t)->OnSysCommand(UINT(w), l);                     \
     return 0;                                                                 \
   }},

#define ON_WM_PAINT()                                                         \
  {WM_PAINT, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {              \
     static_cast<ThisClass*>(t)->OnPaint();                                    \
     return 0;                                                                 \
   }},

#define ON_WM_QUERYDRAGICON()                                                 \
  {WM_QUERYDRAGICON, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {      \
     return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(t)->OnQueryDragIcon()); \
   }},

#define ON_WM_CLOSE()                                                         \
  {WM_CLOSE, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {              \
     static_cast<ThisClass*>(t)->OnClose();                                    \
     return 0;                                                                 \
   }},

#define ON_WM_CONTEXTMENU()                                                   \
  {WM_CONTEXTMENU, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {    \
     POINT at{short(LOWORD(DWORD(l))), short(HIWORD(DWORD(l)))};               \
     static_cast<ThisClass*>(t)->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(w)), at); \
     return 0;                                                                 \
   }},

#define ON_COMMAND(id, memberFxn)                                             \
  {WM_COMMAND, 0, UINT(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {     \
     static_cast<ThisClass*>(t)->memberFxn();                                  \
     return 0;                                                                 \
   }},

#define ON_BN_CLICKED(id, memberFxn)                                          \
  {WM_COMMAND, UINT(BN_CLICKED), UINT(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass*>(t)->memberFxn();                                  \
     return 0;                                                                 \
   }},

#define ON_NOTIFY(code, id, memberFxn)                                        \
  {WM_NOTIFY, UINT(code), UINT(id), [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT { \
     LRESULT result = 0;                                                       \
     static_cast<ThisClass*>(t)->memberFxn(reinterpret_cast<NMHDR*>(l), &result); \
     return result;                                                            \
   }},


// The state behind an HWND: the window's Qt widget, its objects, its place among its
// parent's children and what the layer records about it (id, style, text, icons, menu).
//
// Rules of use:
//   - Only the window layer's own .cpp files touch these fields; everything else goes
//     through CWnd and the free calls of wnd.h.
//   - A window's record lives from its creation until DestroyWindow of it or of its
//     top-level window. A top-level record owns its children's records.
//   - The widget belongs to Qt's parent chain (top-level widgets to their record): the
//     record only watches it.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/text/cstring.h"

class CWnd;
class CMenu;
class QWidget;

struct HWND__ {
  QPointer<QWidget> m_widget;                       // the Qt widget shown for the window
  CWnd* m_object = nullptr;                         // the front object, receives messages
  std::unique_ptr<CWnd> m_classObject;              // the window class's own object
  HWND m_parent = nullptr;                          // parent (controls) or owner (dialogs)
  std::vector<std::unique_ptr<HWND__>> m_children;  // controls, in template order
  std::string m_className;                          // class name as given
  int m_id = -1;                                    // control id, -1 for none
  DWORD m_style = 0;                                // WS_ and class bits
  CString m_text;                                   // the window's text as bytes
  bool m_topLevel = false;                          // a dialog (not a control)
  bool m_disabled = false;                          // top level: disabled by a modal child
  HICON m_bigIcon = nullptr;                        // WM_SETICON ICON_BIG
  HICON m_smallIcon = nullptr;                      // WM_SETICON ICON_SMALL
  std::unique_ptr<CMenu> m_systemMenu;              // the system menu, made on first use
  bool m_painting = false;                          // inside the widget's paint event
  UINT m_templateId = 0;                            // dialog: its template id
  ~HWND__();
};

// Creation and lookup for the layer's own files.
HWND NewTopLevelWindow(QWidget* widget, CWnd* object, HWND owner);  // a dialog's record
HWND NewChildWindow(HWND parent, QWidget* widget);                  // a control's record
void DestroyWindowTree(HWND hwnd);       // unbinds objects, deletes records and widgets
HWND TopLevelOf(HWND hwnd);              // the dialog that holds hwnd (hwnd if top level)
bool IsPainting(HWND hwnd);              // inside the window's paint event (CPaintDC)
bool IsClass(HWND hwnd, const char* className);  // its class, without regard to case

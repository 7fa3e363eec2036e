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

#include "platform/gui/text/cstring.h"
#include "platform/gui/base/win_gui_types.h"

class CWnd;
class CMenu;
class QWidget;

struct HWND__ {
  QPointer<QWidget> widget;                       // the Qt widget shown for the window
  CWnd* object = nullptr;                         // the front object, receives messages
  std::unique_ptr<CWnd> classObject;              // the window class's own object
  HWND parent = nullptr;                          // parent (controls) or owner (dialogs)
  std::vector<std::unique_ptr<HWND__>> children;  // controls, in template order
  std::string className;                          // class name as given
  int id = -1;                                    // control id, -1 for none
  DWORD style = 0;                                // WS_ and class bits
  DWORD exStyle = 0;                              // extended style
  CString text;                                   // the window's text as bytes
  bool topLevel = false;                          // a dialog (not a control)
  bool disabled = false;                          // top level: disabled by a modal child
  HICON bigIcon = nullptr;                        // WM_SETICON ICON_BIG
  HICON smallIcon = nullptr;                      // WM_SETICON ICON_SMALL
  std::unique_ptr<CMenu> systemMenu;              // the system menu, made on first use
  bool painting = false;                          // inside the widget's paint event
  UINT templateId = 0;                            // dialog: its template id
  ~HWND__();
};

// Creation and lookup for the layer's own files.
HWND NewTopLevelWindow(QWidget* widget, CWnd* object, HWND owner);  // a dialog's record
HWND NewChildWindow(HWND parent, QWidget* widget);                  // a control's record
void DestroyWindowTree(HWND hwnd);       // unbinds objects, deletes records and widgets
HWND TopLevelOf(HWND hwnd);              // the dialog that holds hwnd (hwnd if top level)
bool IsPainting(HWND hwnd);              // inside the window's paint event (CPaintDC)
bool IsClass(HWND hwnd, const char* className);  // its class, without regard to case

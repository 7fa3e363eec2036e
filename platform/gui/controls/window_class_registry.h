// The window-class registry: how the dialog builder makes a control of a template entry
// from its class name.
//
// Rules of use:
//   - A control class registers a factory under its class name once, at static
//     initialisation, with a static ControlClassRegistration in its .cpp (the program
//     must link that object file, which it does when it uses the class):
//         static ControlClassRegistration reg("SysListView32", &CreateListView);
//   - Names compare without regard to ASCII case. "button", "edit" and "static" are
//     the layer's own; registering a name twice is a usage error (always checked).
//   - A factory makes the control's Qt widget as a child of WidgetOf(params.parent) and
//     its class object (a CWnd subclass, best one of the control's framework class such
//     as CListCtrl, whose DefWindowProc implements the class's messages), calls
//     AttachControl(object, widget, params) and returns the object. The builder then owns
//     the object for the window's lifetime; the widget belongs to its Qt parent.
//   - AttachControl makes the window: it records id, style and text, places the widget
//     at params.rect, shows it if WS_VISIBLE, disables it if WS_DISABLED, and binds the
//     object (m_hWnd). Keyboard focus policy is the widget's: give tab-stop controls
//     Qt::StrongFocus.
//   - A class name nobody registered gets an empty placeholder widget, so a template
//     still builds; GetDlgItem finds it as a plain CWnd.
//
// The room platform/gui/controls/ (this is its main header). The built-in controls:
// buttons, edits, statics, group boxes, the list view, the animation control, their
// accessible interfaces, and the window class registry that makes them by name. It links
// draw; platform/gui/README.md draws the rooms and their arrows.

#pragma once

#include <memory>

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/text/cstring.h"

class CWnd;
class QWidget;

// What the builder knows of one control when it asks for it.
struct ControlCreateParams {
  HWND parent;        // the dialog that holds the control
  LPCSTR className;   // the class name as the template spells it
  int id;             // the control id (-1 for none)
  DWORD style;        // window and class style bits
  DWORD exStyle;      // extended style
  CString text;       // the initial text (empty when textId names a resource)
  WORD textId;        // a resource number given instead of a text, or 0
  RECT rect;          // place in the parent's client area, in pixels
};

// Makes one control: returns its class object, already attached; null on failure.
using ControlFactory = std::unique_ptr<CWnd> (*)(const ControlCreateParams& params);

void RegisterControlClass(LPCSTR className, ControlFactory factory);
ControlFactory FindControlClass(LPCSTR className);   // null when not registered

// Binds a new control's object and widget into a window of the layer (see above).
HWND AttachControl(CWnd* object, QWidget* widget, const ControlCreateParams& params);

// The builder's call: makes the control through its class's factory (or a placeholder),
// keeps the class object with the window, returns the window.
HWND CreateControl(const ControlCreateParams& params);

// Registers a factory at static initialisation.
struct ControlClassRegistration {
  ControlClassRegistration(LPCSTR className, ControlFactory factory) {
    RegisterControlClass(className, factory);
  }
};

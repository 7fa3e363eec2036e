// The window-class registry: class names to the makers of their controls.
#include "platform/gui/controls/window_class_registry.h"

#include <QWidget>
#include <strings.h>
#include <string>
#include <vector>

#include "platform/gui/base/usage_check.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/accessible_factory.h"
#include "platform/gui/controls/button_window.h"
#include "platform/gui/controls/edit_window.h"
#include "platform/gui/controls/static_window.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

// One registered class.
struct ControlClass {
  std::string name;        // class name as registered
  ControlFactory factory;  // makes its controls
};

// Class names compare without regard to ASCII case.
bool SameClass(LPCSTR known, LPCSTR name) { return ::strcasecmp(known, name ? name : "") == 0; }

// One of the layer's own classes. Its name is a literal, so the table is filled before any
// other file's start-up code registers a class of its own against it.
struct BuiltinClass {
  LPCSTR         name;     // class name
  ControlFactory factory;  // makes its controls
};

// The layer's own classes, looked up directly so they are always linked in.
constexpr BuiltinClass kBuiltinClasses[] = {
    {"button", &ButtonWindow::Create},  // push buttons, check boxes, group boxes
    {"edit", &EditWindow::Create},      // edit fields
    {"static", &StaticWindow::Create},  // texts and icons
};

std::vector<ControlClass>& Registered() {
  static std::vector<ControlClass> classes;
  return classes;
}

// A class nobody registered: an empty widget in its place.
class PlaceholderWindow : public CWnd {};

std::unique_ptr<CWnd> CreatePlaceholder(const ControlCreateParams& params) {
  auto object = std::make_unique<PlaceholderWindow>();
  AttachControl(object.get(), new QWidget(WidgetOf(params.parent)), params);
  return object;
}

}  // namespace

void RegisterControlClass(LPCSTR className, ControlFactory factory) {
  for (const BuiltinClass& builtin : kBuiltinClasses) {
    TOLVANE_REQUIRE(!SameClass(builtin.name, className), "window class \"%s\" is the layer's own", className);
  }
  for (const ControlClass& known : Registered()) {
    TOLVANE_REQUIRE(!SameClass(known.name.c_str(), className), "window class \"%s\" registered twice", className);
  }
  Registered().push_back({className ? className : "", factory});
}

ControlFactory FindControlClass(LPCSTR className) {
  for (const BuiltinClass& builtin : kBuiltinClasses) {
    if (SameClass(builtin.name, className)) return builtin.factory;
  }
  for (const ControlClass& known : Registered()) {
    if (SameClass(known.name.c_str(), className)) return known.factory;
  }
  return nullptr;
}

HWND AttachControl(CWnd* object, QWidget* widget, const ControlCreateParams& params) {
  HWND hwnd = NewChildWindow(params.parent, widget);
  hwnd->m_object = object;
  hwnd->m_className = params.className ? params.className : "";
  hwnd->m_id = params.id;
  hwnd->m_style = params.style;
  hwnd->m_text = params.text;
  object->m_hWnd = hwnd;
  const RECT& r = params.rect;
  widget->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  widget->setEnabled((params.style & WS_DISABLED) == 0);
  widget->setVisible((params.style & WS_VISIBLE) != 0);
  RefreshAccessibleInterface(widget);
  return hwnd;
}

HWND CreateControl(const ControlCreateParams& params) {
  ControlFactory factory = FindControlClass(params.className);
  std::unique_ptr<CWnd> object = (factory ? factory : &CreatePlaceholder)(params);
  TOLVANE_REQUIRE(object && IsWindow(object->m_hWnd),
                  "window class \"%s\" made no window for control %d",
                  params.className ? params.className : "", params.id);
  HWND hwnd = object->m_hWnd;
  hwnd->m_classObject = std::move(object);
  return hwnd;
}

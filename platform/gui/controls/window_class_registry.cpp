// The window-class registry: class names to the makers of their controls.
#include "platform/gui/controls/window_class_registry.h"

#include <QWidget>
#include <cctype>
#include <string>
#include <vector>

#include "platform/gui/controls/accessible_factory.h"
#include "platform/gui/controls/button_window.h"
#include "platform/gui/controls/edit_window.h"
#include "platform/gui/controls/static_window.h"
#include "platform/gui/base/usage_check.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

// One registered class.
struct ControlClass {
  std::string name;        // lower-case class name
  ControlFactory factory;  // makes its controls
};

std::string Lower(LPCSTR name) {
  std::string lower = name ? name : "";
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The layer's own classes, looked up directly so they are always linked in.
const ControlClass kBuiltinClasses[] = {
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
  std::string name = Lower(className);
  for (const ControlClass& builtin : kBuiltinClasses) {
    TOLVANE_REQUIRE(builtin.name != name, "window class \"%s\" is the layer's own", className);
  }
  for (const ControlClass& known : Registered()) {
    TOLVANE_REQUIRE(known.name != name, "window class \"%s\" registered twice", className);
  }
  Registered().push_back({name, factory});
}

ControlFactory FindControlClass(LPCSTR className) {
  std::string name = Lower(className);
  for (const ControlClass& builtin : kBuiltinClasses) {
    if (builtin.name == name) return builtin.factory;
  }
  for (const ControlClass& known : Registered()) {
    if (known.name == name) return known.factory;
  }
  return nullptr;
}

HWND AttachControl(CWnd* object, QWidget* widget, const ControlCreateParams& params) {
  HWND hwnd = NewChildWindow(params.parent, widget);
  hwnd->object = object;
  hwnd->className = params.className ? params.className : "";
  hwnd->id = params.id;
  hwnd->style = params.style;
  hwnd->exStyle = params.exStyle;
  hwnd->text = params.text;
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
  hwnd->classObject = std::move(object);
  return hwnd;
}

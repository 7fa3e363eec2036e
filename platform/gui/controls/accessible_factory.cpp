// Picks the accessibility interface for a widget of the layer's windows.
#include "platform/gui/controls/accessible_factory.h"

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/edit_accessible.h"
#include "platform/gui/controls/list_view_accessible.h"
#include "platform/gui/window/window_accessible.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

// Which interface a window of the layer gets.
enum class Kind {
  kQtOwn,      // Qt's own (buttons, check boxes, statics, placeholders)
  kDialog,     // WindowAccessible, Dialog
  kEdit,       // EditAccessible
  kListView,   // ListViewAccessible
  kAnimation,  // WindowAccessible, Animation
  kGroupBox,   // WindowAccessible, Grouping
};

// The window whose own widget `object` is, or null.
HWND WindowOfWidget(QObject* object) {
  // Some widgets can lead to a window without being its own widget. The comparison with WidgetOf
  // turns those away, so a part inside a control never gets the whole control's interface.
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  HWND hwnd = HandleOfWidget(widget);
  return hwnd && WidgetOf(hwnd) == widget ? hwnd : nullptr;
}

// The order matters: a top-level window counts as a dialog whatever its class. The QLineEdit test
// for edits ensures that the same cast in MakeInterface cannot give null.
Kind KindOf(HWND hwnd, QWidget* widget) {
  if (!hwnd) return Kind::kQtOwn;
  if (hwnd->m_topLevel) return Kind::kDialog;
  if (IsClass(hwnd, "edit") && qobject_cast<QLineEdit*>(widget)) return Kind::kEdit;
  if (IsClass(hwnd, "SysListView32")) return Kind::kListView;
  if (IsClass(hwnd, "SysAnimate32")) return Kind::kAnimation;
  // The kind is a number, not a set of flags, so it is masked and compared whole: BS_AUTOCHECKBOX
  // (3) shares bits with BS_GROUPBOX (7) but is no group box.
  if (IsClass(hwnd, "button") && (hwnd->m_style & BS_TYPEMASK) == BS_GROUPBOX) return Kind::kGroupBox;
  return Kind::kQtOwn;
}

// Qt calls this when a widget has no interface yet. Null makes Qt fall back to its own; an object
// returned here belongs to Qt's cache, which deletes it.
QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  HWND hwnd = WindowOfWidget(object);
  if (!hwnd) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  switch (KindOf(hwnd, widget)) {
    case Kind::kDialog: return new WindowAccessible(widget, QAccessible::Dialog);
    case Kind::kEdit: return new EditAccessible(qobject_cast<QLineEdit*>(widget));
    case Kind::kListView: return new ListViewAccessible(widget);
    case Kind::kAnimation: return new WindowAccessible(widget, QAccessible::Animation);
    case Kind::kGroupBox: return new WindowAccessible(widget, QAccessible::Grouping);
    case Kind::kQtOwn: break;
  }
  return nullptr;
}

bool IsLayerInterface(QAccessibleInterface* iface) {
  return dynamic_cast<WindowAccessible*>(iface) || dynamic_cast<EditAccessible*>(iface) ||
         dynamic_cast<ListViewAccessible*>(iface);
}

}  // namespace

void RefreshAccessibleInterface(QWidget* widget) {
  if (!widget) return;
  if (KindOf(WindowOfWidget(widget), widget) == Kind::kQtOwn) return;
  // The query makes an interface if none is cached, by then through MakeInterface. One from Qt is
  // dropped from the cache, so the next query builds the layer's.
  QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(widget);
  if (cached && !IsLayerInterface(cached))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

void EnsureAccessibleFactory() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&MakeInterface);
}

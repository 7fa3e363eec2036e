// What assistive technology learns of a dialog, a group box or an animation of the layer:
// its role, its name, its state and, for a dialog, its controls.
//
// Rules of use:
//   - Made by the layer's accessibility factory (accessible_factory.h) for the widget of
//     such a window; Qt's accessibility cache owns it.
//   - A dialog lists its shown controls in template order; a hidden control is not among
//     them. Disabled controls stay listed and say so in their state.
#pragma once

#include <QAccessibleWidget>

#include "platform/gui/base/win_gui_types.h"

class WindowAccessible : public QAccessibleWidget {
 public:
  WindowAccessible(QWidget* widget, QAccessible::Role role);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  HWND Self() const;        // the window behind the widget, or null
  bool ListsControls() const;  // a dialog: its children are its shown controls
};

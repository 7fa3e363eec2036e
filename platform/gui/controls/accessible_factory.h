// The window layer's accessibility factory: it gives the layer's dialogs, edits, list
// views, group boxes and animations the interfaces through which assistive technology
// (AT-SPI on Linux) learns their roles, names, states and contents. Buttons, check boxes
// and statics keep Qt's own interfaces, which already say what they are.
//
//   dialog "Tolvane"        WindowAccessible     role Dialog, its shown controls
//   edit                    EditAccessible       named by its label; read-only or editable
//   SysListView32           ListViewAccessible   a table of rows and cells
//   group box, animation    WindowAccessible     Grouping with its title; Animation
//
// Rules of use:
//   - EnsureAccessibleFactory installs the factory once; the dialog builder calls it.
//   - Qt keeps the first interface made for a widget, and any accessibility event makes
//     one, listened to or not. One made while the widget was not yet a window of the
//     layer (a QLineEdit's read-only switch, say) is Qt's own: the builder calls
//     RefreshAccessibleInterface once the window exists, which replaces it.
#pragma once

class QWidget;

void EnsureAccessibleFactory();
void RefreshAccessibleInterface(QWidget* widget);

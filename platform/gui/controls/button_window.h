// The "button" window class: the class object behind push buttons, check boxes and group
// boxes built from templates, over QPushButton, QCheckBox and QGroupBox.
#pragma once

#include <memory>

#include "platform/gui/controls/button.h"
#include "platform/gui/controls/window_class_registry.h"

class ButtonWindow : public CButton {
 public:
  static std::unique_ptr<CWnd> Create(const ControlCreateParams& params);  // the factory
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowText();      // puts the window's text on the widget
  void NotifyClicked(); // WM_COMMAND BN_CLICKED to the parent
};

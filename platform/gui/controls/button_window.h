// The "button" window class: the class object behind push buttons, check boxes and group
// boxes built from templates, over QPushButton, QCheckBox and QGroupBox.
//
// A user's change of a check always reaches the owner as a click (BN_CLICKED), whatever
// made it: the mouse, a key, a mnemonic, or an assistive tool's Toggle action, which
// changes the check without clicking. The program's own change (BM_SETCHECK) sends none.
#pragma once

#include <memory>

#include "platform/gui/controls/button.h"
#include "platform/gui/controls/window_class_registry.h"

class ButtonWindow : public CButton {
 public:
  static std::unique_ptr<CWnd> Create(const ControlCreateParams& params);  // the factory
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowText();                     // puts the window's text on the widget
  void NotifyClicked();                // WM_COMMAND BN_CLICKED to the parent
  void SetCheckQuietly(bool checked);  // the layer's own change of the check: no click

  bool m_settingCheck = false;         // the layer itself is changing the check
};

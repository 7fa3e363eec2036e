// The "static" window class: the class object behind static texts and static icons,
// over QLabel. Statics take no focus and let clicks through to the dialog. A text static
// of a wrapping kind wraps at any character (a long path fills every line).
#pragma once

#include <memory>

#include "platform/gui/controls/static_ctrl.h"
#include "platform/gui/controls/window_class_registry.h"

class StaticWindow : public CStatic {
 public:
  static std::unique_ptr<CWnd> Create(const ControlCreateParams& params);  // the factory
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowText();          // the window's text on the label
  HICON m_icon = nullptr;    // SS_ICON: the icon shown
};

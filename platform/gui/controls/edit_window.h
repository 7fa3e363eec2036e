// The "edit" window class: the class object behind single-line edit fields, over
// QLineEdit. The window's text stays the bytes last set until the user edits the field.
#pragma once

#include <memory>

#include "platform/gui/controls/edit.h"
#include "platform/gui/controls/window_class_registry.h"

class EditWindow : public CEdit {
 public:
  static std::unique_ptr<CWnd> Create(const ControlCreateParams& params);  // the factory
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void TakeUserText();  // the field's text becomes the window's text; EN_CHANGE
};

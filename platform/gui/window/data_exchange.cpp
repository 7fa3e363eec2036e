// CDataExchange and DDX_Control: binding a dialog's member objects to its controls.
#include "platform/gui/window/data_exchange.h"

#include "platform/gui/base/usage_check.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  if (control.m_hWnd) return;  // bound at the first exchange
  HWND dialog = pDX->m_pDlgWnd->m_hWnd;
  HWND item = ::GetDlgItem(dialog, id);
  TOLVANE_REQUIRE(item, "DDX_Control: dialog %u has no control with id %d",
                  dialog ? dialog->m_templateId : 0, id);
  control.SubclassWindow(item);
}

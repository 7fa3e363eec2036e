// CButton's calls: the button messages sent to its window.
#include "platform/gui/controls/button.h"

#include "platform/gui/base/win_messages.h"

int CButton::GetCheck() const { return int(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0)); }

void CButton::SetCheck(int state) { SendMessage(BM_SETCHECK, WPARAM(state), 0); }

void CButton::Click() { SendMessage(BM_CLICK, 0, 0); }


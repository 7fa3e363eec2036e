// CEdit's calls: the edit messages sent to its window.
#include "platform/gui/controls/edit.h"

#include "platform/gui/base/win_messages.h"

DWORD CEdit::GetSel() const { return DWORD(::SendMessage(m_hWnd, EM_GETSEL, 0, 0)); }

// CEdit's calls: the edit messages sent to its window.
#include "platform/gui/controls/edit.h"

#include "platform/gui/base/win_messages.h"

void CEdit::SetSel(int start, int end) { SendMessage(EM_SETSEL, WPARAM(INT_PTR(start)), LPARAM(end)); }

DWORD CEdit::GetSel() const { return DWORD(::SendMessage(m_hWnd, EM_GETSEL, 0, 0)); }

void CEdit::ReplaceSel(LPCSTR text) { SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }

void CEdit::SetReadOnly(BOOL readOnly) { SendMessage(EM_SETREADONLY, WPARAM(readOnly), 0); }

void CEdit::LimitText(int maxBytes) { SendMessage(EM_LIMITTEXT, WPARAM(maxBytes), 0); }

void CEdit::Cut() { SendMessage(WM_CUT, 0, 0); }

void CEdit::Copy() { SendMessage(WM_COPY, 0, 0); }

void CEdit::Paste() { SendMessage(WM_PASTE, 0, 0); }

void CEdit::Clear() { SendMessage(WM_CLEAR, 0, 0); }

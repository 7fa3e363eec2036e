// CopyOut: a window's text into a caller's buffer of `size` bytes, at most size-1 of them
// and a zero; returns the bytes copied. Shared by CWnd's text calls and WM_GETTEXT.
#pragma once

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/text/cstring.h"

int CopyOut(const CString& text, LPSTR buffer, int size);

// The clipboard as the layer's windows use it: plain text in.
//
// Rules of use:
//   - Text is bytes in the system code page (UTF-8); it becomes the desktop's clipboard
//     text at once, replacing what was there.
#pragma once

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/text/cstring.h"

BOOL SetClipboardText(const CString& text);  // FALSE when no clipboard is reachable

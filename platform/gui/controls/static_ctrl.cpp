// CStatic's call: its icon, set through its window.
#include "platform/gui/controls/static_ctrl.h"

#include "platform/gui/base/win_messages.h"

HICON CStatic::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
}

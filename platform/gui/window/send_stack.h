// The sends in progress, innermost last: SendMessage records each one for as long as it
// runs, and CWnd::Default passes on the innermost one to its window.
#pragma once

#include <vector>

#include "platform/gui/base/win_gui_types.h"

// One send in progress, innermost last: what Default() passes on.
struct SentMessage {
  HWND hwnd;      // the window sent to
  UINT message;   // the message
  WPARAM wParam;  // its first parameter
  LPARAM lParam;  // its second parameter
};

std::vector<SentMessage>& SendStack();  // the sends in progress, innermost last

// Pops the send entry on every way out.
struct SendScope {
  SendScope(HWND h, UINT m, WPARAM w, LPARAM l) { SendStack().push_back({h, m, w, l}); }
  ~SendScope() { SendStack().pop_back(); }
  SendScope(const SendScope&) = delete;
  SendScope& operator=(const SendScope&) = delete;
};

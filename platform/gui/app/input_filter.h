// The layer's application-wide event filter: it counts the events Qt delivers (the pump's
// "did something"), keeps input away from disabled dialogs (a click on one, or its
// activation by the window manager, activates the box over it instead, so the keyboard goes
// to the box), and turns key presses into
// WM_KEYDOWN / WM_SYSKEYDOWN for the pre-translation chain (CWinApp::PreTranslateMessage,
// where a dialog's keyboard handling runs). Installed on first use of a dialog or the pump.
#pragma once

#include <cstdint>

void EnsureInputFilter();             // installs the filter on the QApplication once
std::uint64_t DeliveredEventCount();  // events delivered since the program began

// The message pump: looking for pending input without waiting, and handling one batch.
//
// Rules of use:
//   - "while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) AfxGetApp()->PumpMessage();"
//     handles everything pending, events that arrive while it drains included, and
//     returns as soon as nothing is pending. Neither call ever waits.
//   - Qt keeps its queue to itself, so "pending" means: a message posted with
//     PostMessage waits (window/posted_messages.h), or the last batch Qt ran did something. When neither holds,
//     PeekMessage runs one non-waiting batch to find out: it may deliver events that were
//     already queued (what the user did, timers due), exactly as the pump would.
//   - PumpMessage handles one posted message, or else one non-waiting batch of Qt events
//     (input reaches the pre-translation chain through the layer's event filter).
//   - WaitMessage blocks until something arrives (modal loops use it when idle).
#pragma once

#include "platform/gui/base/win_gui_types.h"

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlags);
BOOL PumpOneMessage();   // what CWinApp::PumpMessage does; TRUE unless quitting
void WaitMessage();      // blocks until an event arrives, and handles it

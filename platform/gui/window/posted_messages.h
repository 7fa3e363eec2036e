// The posted messages: PostMessage's queue, oldest first, which the message pump
// (app/message_pump.h) empties one message at a time. The window room owns it so that
// posting needs no pump; the pump only reads it.
#pragma once

#include <deque>

#include "platform/gui/base/win_gui_types.h"

std::deque<MSG>& PostedMessages();  // the queue, oldest first
void PostLayerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);  // queue, wake the loop

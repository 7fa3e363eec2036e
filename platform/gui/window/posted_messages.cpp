// The posted messages: the queue and the wake-up of a waiting event loop.
#include "platform/gui/window/posted_messages.h"

#include <QAbstractEventDispatcher>

std::deque<MSG>& PostedMessages() {
  static std::deque<MSG> posted;  // PostMessage's queue, oldest first
  return posted;
}

void PostLayerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  PostedMessages().push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    dispatcher->wakeUp();
  }
}

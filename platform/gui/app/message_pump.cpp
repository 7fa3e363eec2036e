// The message pump: pending input found without waiting, and one batch handled.
#include "platform/gui/app/message_pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include "platform/gui/app/input_filter.h"
#include "platform/gui/window/posted_messages.h"
#include "platform/gui/window/wnd.h"

namespace {

bool g_busy = true;  // the last batch did something: more may be pending

// Runs one batch of Qt events without waiting; true when anything was delivered.
bool RunBatch(QEventLoop::ProcessEventsFlags flags) {
  EnsureInputFilter();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!dispatcher) return false;
  std::uint64_t before = DeliveredEventCount();
  bool dispatched = dispatcher->processEvents(flags);
  QCoreApplication::sendPostedEvents();
  return dispatched || DeliveredEventCount() != before;
}

// Hands the oldest posted message to its window.
void DispatchPosted() {
  MSG msg = PostedMessages().front();
  PostedMessages().pop_front();
  SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

}  // namespace

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT removeFlags) {
  if (PostedMessages().empty() && !g_busy) g_busy = RunBatch(QEventLoop::AllEvents);
  if (!PostedMessages().empty()) {
    if (msg) *msg = PostedMessages().front();
    if (removeFlags & PM_REMOVE) PostedMessages().pop_front();
    return TRUE;
  }
  if (msg) *msg = MSG{nullptr, WM_NULL, 0, 0, 0, {0, 0}};
  return g_busy ? TRUE : FALSE;
}

BOOL PumpOneMessage() {
  if (!PostedMessages().empty()) {
    DispatchPosted();
    g_busy = true;
    return TRUE;
  }
  g_busy = RunBatch(QEventLoop::AllEvents);
  return TRUE;
}

void WaitMessage() {
  if (!PostedMessages().empty()) return;
  RunBatch(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  g_busy = true;
}

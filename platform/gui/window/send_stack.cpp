// The sends in progress, kept for the whole program.
#include "platform/gui/window/send_stack.h"

std::vector<SentMessage>& SendStack() {
  static std::vector<SentMessage> stack;
  return stack;
}

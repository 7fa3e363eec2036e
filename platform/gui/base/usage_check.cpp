// The always-on usage checks: the message telling a caller what it did wrong, then abort.
#include "platform/gui/base/usage_check.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void UsageError(const char* format, ...) {
  std::fputs("tolvane gui: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::abort();
}

// Always-on checks of how callers use the window layer: a failed check prints what the
// caller did wrong and aborts.
#pragma once

// Prints "tolvane gui: <message>" to standard error and aborts (printf-style).
[[noreturn]] void UsageError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Checks a caller's obligation; the message says what was done wrong.
#define TOLVANE_REQUIRE(condition, ...)            \
  do {                                              \
    if (!(condition)) UsageError(__VA_ARGS__);      \
  } while (false)

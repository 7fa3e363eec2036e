// Checked invariants of the file layer and the engine.
//
//   TOLVANE_VERIFY(condition, message)   always checked, in every build: what must never
//       happen because it would break the program's promise (a mount point's handle
//       stat'ed or opened, a path outside the drive, a reused listing whose stamp differs,
//       a delete nobody agreed to). Writes "file:line: verify failed: condition: message"
//       to stderr and aborts: stopping is safe, going on is not.
//   TOLVANE_ASSERT(condition, message)   checked where NDEBUG is not defined (the test
//       builds): internal bookkeeping whose failure is a bug but no danger on its own
//       (Finish after Begin, a shard's ownership, callers that check).
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tolvane {

[[noreturn]] inline void VerifyFailed(const char* file, int line, const char* condition,
                                      const char* message) {
  std::fprintf(stderr, "%s:%d: verify failed: %s: %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace tolvane

#define TOLVANE_VERIFY(condition, message) \
  ((condition) ? static_cast<void>(0) : ::tolvane::VerifyFailed(__FILE__, __LINE__, #condition, message))

#ifdef NDEBUG
#define TOLVANE_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#else
#define TOLVANE_ASSERT(condition, message) TOLVANE_VERIFY(condition, message)
#endif

// DisplayGuard: turns Qt's failure to open a display at start-up into one clear line on
// standard error and exit status 1, instead of Qt's abort and core dump.
//
// Rules of use:
//   - AfxWinMain holds one around the program's QApplication: made on the stack right
//     before it, Release() called right after it. While it is armed, a fatal Qt message ends the process at once with the line;
//     the platform plugin's warnings are held, and shown on Release only when start-up
//     went well, so a failed start prints nothing else.
//   - One guard at a time.
#pragma once

#include <string>

class DisplayGuard {
 public:
  explicit DisplayGuard(const char* argv0);  // arms the guard for the program as started
  ~DisplayGuard();                           // releases it if still armed
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;

  void Release();                            // start-up went well: back to Qt's handler

  // The line printed when no display can be opened, for the program named `name`.
  static std::string FailureLine(const std::string& name);
};

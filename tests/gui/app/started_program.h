// Runs a built program as a user starts it, with a changed environment, and collects how
// it ended and what it wrote: the start-up tests' view of a program from outside.
#pragma once

#include <string>
#include <vector>

// How one run ended.
struct ProgramRun {
  int status = -1;  // the wait status, or -1 when the program could not be started
  std::string out;  // what it wrote to standard output
  std::string err;  // what it wrote to standard error
};

// Runs `program` (argv[0] its path, then `args`) with this process's environment less
// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM, plus `env` ("NAME=value" each).
ProgramRun RunStarted(const std::string& program, const std::vector<std::string>& env,
                      const std::vector<std::string>& args = {});

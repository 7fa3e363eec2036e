// A program started where no display can be opened: one clear line, exit status 1, no
// crash. Runs the built program TOLVANE_PROGRAM (the window layer's start-up probe in its
// suite, Tolvane itself in the program's) with a display name that names no server.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "platform/gui/app/display_guard.h"
#include "started_program.h"

// The suite's name says which program runs: the window layer's probe, or Tolvane itself
// when the program's suite builds this file.
#ifndef TOLVANE_DISPLAY_GUARD_SUITE
#define TOLVANE_DISPLAY_GUARD_SUITE DisplayGuard
#endif

namespace {

// The program's base name, as the failure line names it.
std::string ProgramName() {
  std::string path = TOLVANE_PROGRAM;
  return path.substr(path.find_last_of('/') + 1);
}

TEST(TOLVANE_DISPLAY_GUARD_SUITE, NoDisplayGivesOneLineAndExitStatusOne) {
  const std::vector<std::vector<std::string>> environments = {
      {"QT_QPA_PLATFORM=xcb", "DISPLAY=:4711"},  // a display with no server
      {"QT_QPA_PLATFORM=xcb"},                   // no display named at all
  };
  for (const auto& env : environments) {
    SCOPED_TRACE(env.back());
    ProgramRun run = RunStarted(TOLVANE_PROGRAM, env);
    ASSERT_NE(run.status, -1) << "could not start " << TOLVANE_PROGRAM;
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by a signal: "
                                       << (WIFSIGNALED(run.status) ? WTERMSIG(run.status) : 0);
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_EQ(run.err, DisplayGuard::FailureLine(ProgramName()) + "\n");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace

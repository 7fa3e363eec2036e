// The framework's start-up as a program takes it: main is AfxWinMain, which opens the
// display, names the application from the executable as started (the desktop's window
// class stays "Tolvane"), then runs InitInstance, Run and ExitInstance as InitInstance
// decides. Runs the start-up probe (offscreen).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "started_program.h"

namespace {

// One start of the probe: what InitInstance answers and the steps that follow.
struct StartRow {
  const char* name;      // what the row shows
  const char* init;      // TOLVANE_PROBE_INIT: InitInstance's answer
  const char* steps;     // the probe's report, in order
};

TEST(StartupPath, MainRunsTheApplicationObjectAfterNamingIt) {
  const StartRow rows[] = {
      {"InitInstance FALSE ends through ExitInstance", "0",
       "InitInstance startup_probe Tolvane\nExitInstance\n"},
      {"InitInstance TRUE runs Run, which ends through ExitInstance", "1",
       "InitInstance startup_probe Tolvane\nRun\nExitInstance\n"},
  };
  for (const StartRow& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramRun run = RunStarted(TOLVANE_PROGRAM, {"QT_QPA_PLATFORM=offscreen",
                                                  std::string("TOLVANE_PROBE_INIT=") + row.init});
    ASSERT_NE(run.status, -1) << "could not start " << TOLVANE_PROGRAM;
    ASSERT_TRUE(WIFEXITED(run.status)) << run.err;
    EXPECT_EQ(WEXITSTATUS(run.status), 7) << "ExitInstance's result is the exit status\n" << run.err;
    EXPECT_EQ(run.out, row.steps);
  }
}

}  // namespace

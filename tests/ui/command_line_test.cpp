// --help and --version: answered on standard output with exit status 0 by the built
// program started where no display exists (so no window can have been opened); every
// other argument still goes on to the start-up, which needs a display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/app/display_guard.h"
#include "../gui/app/started_program.h"
#include "tests/support/row_label.h"
#include "ui/command_line.h"

namespace {

// One way of starting the program and what it must answer.
struct StartCase {
  const char* label;               // row name
  std::vector<std::string> args;   // after argv[0]
  int exitStatus;                  // its exit status
  std::vector<std::string> says;   // lines its standard output holds, in order
  bool displayFailure;             // standard error is the display guard's line
};

TOLVANE_ROW_PRINTS_ITS_LABEL(StartCase)

const char kUsage[] = "Usage: Tolvane [--help | --version]";
const char kVersion[] = "Tolvane 1.0.0.1";

class CommandLineTest : public testing::TestWithParam<StartCase> {};

TEST_P(CommandLineTest, AnswersWithoutADisplay) {
  const StartCase& c = GetParam();
  ProgramRun run = RunStarted(TOLVANE_PROGRAM, {"QT_QPA_PLATFORM=xcb"}, c.args);
  ASSERT_TRUE(WIFEXITED(run.status)) << "could not start, or ended by a signal";
  EXPECT_EQ(WEXITSTATUS(run.status), c.exitStatus);
  size_t at = 0;
  for (const std::string& line : c.says) {
    size_t found = run.out.find(line + "\n", at);
    EXPECT_NE(found, std::string::npos) << "no line \"" << line << "\" in:\n" << run.out;
    if (found != std::string::npos) at = found + line.size();
  }
  if (c.displayFailure) {
    EXPECT_EQ(run.err, DisplayGuard::FailureLine("Tolvane") + "\n");
    EXPECT_EQ(run.out, "");
  } else {
    EXPECT_EQ(run.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, CommandLineTest,
    testing::Values(
        StartCase{"Help", {"--help"}, 0,
                  {kUsage, "  --help     show this text and exit",
                   "  --version  show the version and exit",
                   "in a sandbox whose only drive is a small sample tree.",
                   "More in the manual page: man Tolvane (the command tolvane is the same program)."},
                  false},
        StartCase{"Version", {"--version"}, 0, {kVersion}, false},
        StartCase{"HelpWinsOverVersion", {"--version", "--help"}, 0, {kUsage}, false},
        StartCase{"OtherArgumentsStartTheProgram", {"--frobnicate"}, 1, {}, true},
        StartCase{"NoArgumentsStartTheProgram", {}, 1, {}, true}),
    RowLabel());

TEST(CommandLine, UsageNamesTheProgramAsStarted) {
  char name[] = "/usr/bin/tolvane", help[] = "--help", version[] = "--version";
  char* helpArgs[] = {name, help};
  std::ostringstream out;
  ASSERT_TRUE(AnswerCommandLine(2, helpArgs, out));
  EXPECT_EQ(out.str().rfind("Usage: tolvane [--help | --version]\n", 0), 0u) << out.str();
  char* versionArgs[] = {name, version};
  std::ostringstream versionOut;
  ASSERT_TRUE(AnswerCommandLine(2, versionArgs, versionOut));
  EXPECT_EQ(versionOut.str(), std::string(kVersion) + "\n");
  char* none[] = {name};
  std::ostringstream nothing;
  EXPECT_FALSE(AnswerCommandLine(1, none, nothing));
  EXPECT_EQ(nothing.str(), "");
}

}  // namespace

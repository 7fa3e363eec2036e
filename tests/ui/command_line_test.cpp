// The command line, as the built program answers it where DISPLAY names a display that does
// not exist and no platform is chosen: help and version on standard output with status 0,
// any wrong argument one line and the usage on standard error with status 2, all before
// any display is looked for (so no window can have been opened); Qt's own options go on to
// the start-up, which then fails to open that display.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/app/display_guard.h"
#include "../gui/app/started_program.h"
#include "tests/support/row_label.h"
#include "ui/command_line.h"

namespace {

const char kUsage[] = "Usage: Tolvane [-h | --help | -V | --version] [Qt option...]";
const char kVersion[] = "Tolvane 1.0.0.1";

enum class Ends { kAnswered, kMisused, kAtTheDisplay };  // how a start ends

// One way of starting the program and what it must answer.
struct StartCase {
  const char* label;               // row name
  std::vector<std::string> args;   // after argv[0]; ":D" stands for the missing display
  Ends ends;                       // how it ends
  std::vector<std::string> says;   // kAnswered: lines its standard output holds, in order;
                                   // kMisused: its standard error's first line
};

TOLVANE_ROW_PRINTS_ITS_LABEL(StartCase)

// A display number in 200-999 that no X server serves: no socket and no lock.
int MissingDisplay() {
  std::mt19937 pick(std::random_device{}());
  for (;;) {
    const int n = std::uniform_int_distribution<int>(200, 999)(pick);
    struct stat st;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    if (::lstat(socket.c_str(), &st) != 0 && ::lstat(lock.c_str(), &st) != 0) return n;
  }
}

class CommandLineTest : public testing::TestWithParam<StartCase> {};

TEST_P(CommandLineTest, AnswersBeforeAnyDisplayOrGoesOnToIt) {
  const StartCase& c = GetParam();
  const std::string display = ":" + std::to_string(MissingDisplay());
  std::vector<std::string> args = c.args;
  for (std::string& arg : args)
    if (arg == ":D") arg = display;
  ProgramRun run = RunStarted(TOLVANE_PROGRAM, {"DISPLAY=" + display}, args);
  ASSERT_TRUE(WIFEXITED(run.status)) << "could not start, or ended by a signal";
  switch (c.ends) {
    case Ends::kAnswered: {
      EXPECT_EQ(WEXITSTATUS(run.status), 0);
      EXPECT_EQ(run.err, "");
      size_t at = 0;
      for (const std::string& line : c.says) {
        size_t found = run.out.find(line + "\n", at);
        EXPECT_NE(found, std::string::npos) << "no line \"" << line << "\" in:\n" << run.out;
        if (found != std::string::npos) at = found + line.size();
      }
      break;
    }
    case Ends::kMisused:
      EXPECT_EQ(WEXITSTATUS(run.status), 2);
      EXPECT_EQ(run.err, c.says.front() + "\n" + kUsage + "\n");
      EXPECT_EQ(run.out, "");
      break;
    case Ends::kAtTheDisplay:
      EXPECT_EQ(WEXITSTATUS(run.status), 1);
      EXPECT_EQ(run.err, DisplayGuard::FailureLine("Tolvane") + "\n");
      EXPECT_EQ(run.out, "");
      break;
  }
}

const char kHelpLine[] = "  -h, --help     show this text and exit";
const char kVersionLine[] = "  -V, --version  show the version and exit";
const char kTrash[] = "deleting\" is marked. Deletes are permanent: nothing goes to the Trash. Every";

INSTANTIATE_TEST_SUITE_P(
    Starts, CommandLineTest,
    testing::Values(
        StartCase{"Help", {"--help"}, Ends::kAnswered,
                  {kUsage, kTrash, kHelpLine, kVersionLine, "Options of the Qt toolkit, passed on to it:",
                   "  -platform NAME            the window system (xcb, wayland, offscreen, ...)",
                   "  -display DISPLAY          the X display to use (xcb)",
                   "  -session ID               the desktop session to restore (session managers)",
                   "  -style STYLE              the widget style (also -style=STYLE)",
                   "in a sandbox whose only drive is a small sample tree.",
                   "More in the manual page: man Tolvane (the command tolvane is the same program)."}},
        StartCase{"ShortHelp", {"-h"}, Ends::kAnswered, {kUsage, kHelpLine}},
        StartCase{"Version", {"--version"}, Ends::kAnswered, {kVersion}},
        StartCase{"ShortVersion", {"-V"}, Ends::kAnswered, {kVersion}},
        StartCase{"HelpWinsOverVersion", {"-V", "--help"}, Ends::kAnswered, {kUsage}},
        StartCase{"HelpAmongQtOptions", {"-style", "fusion", "-h", "-reverse"}, Ends::kAnswered, {kUsage}},
        StartCase{"UnknownOption", {"--bogus"}, Ends::kMisused, {"Tolvane: unrecognized option '--bogus'"}},
        StartCase{"LowercaseV", {"-v"}, Ends::kMisused, {"Tolvane: unrecognized option '-v'"}},
        StartCase{"AFileName", {"Plan.txt"}, Ends::kMisused,
                  {"Tolvane: unexpected argument 'Plan.txt' (type the file name in the window)"}},
        StartCase{"AWrongArgumentBeatsHelp", {"--help", "--bogus"}, Ends::kMisused,
                  {"Tolvane: unrecognized option '--bogus'"}},
        StartCase{"AFileNameAfterQtOptions", {"-platform", "xcb", "Plan.txt"}, Ends::kMisused,
                  {"Tolvane: unexpected argument 'Plan.txt' (type the file name in the window)"}},
        StartCase{"AfterTheEndOfOptions", {"--", "-h"}, Ends::kMisused,
                  {"Tolvane: unexpected argument '-h' (type the file name in the window)"}},
        StartCase{"AQtOptionWithoutItsValue", {"-display"}, Ends::kMisused,
                  {"Tolvane: option '-display' requires an argument"}},
        StartCase{"QtOptionsGoOnToTheStart",
                  {"-platform", "xcb", "-display", ":D", "-style", "fusion", "-session", "1a2b_3c", "-reverse"},
                  Ends::kAtTheDisplay, {}},
        StartCase{"AQtOptionsValueIsNotAnOption", {"-platform", "xcb", "-qwindowtitle", "-h"},
                  Ends::kAtTheDisplay, {}},
        StartCase{"JoinedQtOptions", {"-platform", "xcb", "-style=fusion", "--"}, Ends::kAtTheDisplay, {}},
        StartCase{"NoArgumentsStartTheProgram", {"-platform", "xcb"}, Ends::kAtTheDisplay, {}}),
    RowLabel());

TEST(CommandLine, UsageAndErrorsNameTheProgramAsStarted) {
  char name[] = "/usr/bin/tolvane", help[] = "--help", version[] = "-V", bogus[] = "-x";
  char* helpArgs[] = {name, help};
  std::ostringstream out, err;
  ASSERT_EQ(AnswerCommandLine(2, helpArgs, out, err), 0);
  EXPECT_EQ(out.str().rfind("Usage: tolvane [-h | --help | -V | --version] [Qt option...]\n", 0), 0u) << out.str();
  char* versionArgs[] = {name, version};
  std::ostringstream versionOut;
  ASSERT_EQ(AnswerCommandLine(2, versionArgs, versionOut, err), 0);
  EXPECT_EQ(versionOut.str(), std::string(kVersion) + "\n");
  EXPECT_EQ(err.str(), "");
  char* bogusArgs[] = {name, bogus};
  std::ostringstream nothing, bogusErr;
  EXPECT_EQ(AnswerCommandLine(2, bogusArgs, nothing, bogusErr), 2);
  EXPECT_EQ(bogusErr.str(), "tolvane: unrecognized option '-x'\nUsage: tolvane [-h | --help | -V | --version] [Qt option...]\n");
  char* none[] = {name};
  EXPECT_EQ(AnswerCommandLine(1, none, nothing, bogusErr), kStartTheProgram);
  EXPECT_EQ(nothing.str(), "");
}

}  // namespace

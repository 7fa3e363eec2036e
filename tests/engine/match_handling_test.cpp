// Match handling over real files: count, ask, delete or wipe, and the rows it adds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/match_handling.h"
#include "tests/engine/sweep_fixture.h"
#include "tests/support/inode_flags.h"
#include "tests/support/row_label.h"
#include "tests/support/test_namespaces.h"
#include "tests/support/without_overrides.h"

namespace {

using Lines = std::vector<std::string>;

// kVanishes starts as a regular file and is removed while the question is being asked, so it only
// takes effect in cases with confirm set to 1.
enum class Entry { kFile, kFifo, kVanishes, kDirectory };  // what the matching entry is

struct MatchCase {
  const char* label;    // row name
  bool        atRoot;   // the match is C:\Plan.txt, else C:\Work\Plan.txt
  BYTE        confirm;  // m_bConfirm
  // Has no effect when confirm is 0, since no question is expected then.
  bool        answer;   // the answer to the question
  BYTE        wipe;     // m_bWipe
  Entry       entry;    // the matching entry
  Lines       calls;    // expected host calls other than status texts; P stands for the path
  // False for DeleteFails too: the file is gone because the hook removed it, although the sweep
  // reports that it was not deleted.
  bool        kept;     // the entry still exists afterwards
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(MatchCase)

class MatchTest : public SweepFixture, public testing::WithParamInterface<MatchCase> {};

TEST_P(MatchTest, CountsAsksAndActs) {
  const MatchCase& c = GetParam();
  const std::string rel  = c.atRoot ? "Plan.txt" : "Work/Plan.txt";
  const std::string path = c.atRoot ? R"(C:\Plan.txt)" : R"(C:\Work\Plan.txt)";
  m_tree.Make({"Work/"});
  if (c.entry == Entry::kFile || c.entry == Entry::kVanishes) m_tree.MakeSized(rel, 3);
  if (c.entry == Entry::kFifo) m_tree.Fifo(rel);
  if (c.entry == Entry::kDirectory) m_tree.Make({rel + "/"});
  // Running inside the question puts the removal after the match is found and before the sweep
  // acts on it, so a plain delete finds no file and must give the error row.
  if (c.entry == Entry::kVanishes)
    m_host.m_onAsk = [&](const std::string&) { std::remove(m_tree.Real(rel).c_str()); };
  m_state.m_bConfirm = c.confirm;
  m_state.m_bWipe    = c.wipe;
  m_host.m_answer      = c.answer;

  // The case differs from Plan.txt on disk, so every case also depends on matching that ignores
  // case.
  Sweep("plan.TXT");

  Lines expected;
  // Expands the short forms of the table. With path C:\Work\Plan.txt, "row | - deleted|1" loses
  // its first four characters and becomes "row C:\Work\Plan.txt| - deleted|1"; "found 1" passes
  // through unchanged.
  for (const std::string& line : c.calls) {
    if (line == "ask") expected.push_back("ask " + Question(path));
    else if (line.rfind("row ", 0) == 0) expected.push_back("row " + path + line.substr(4));
    else expected.push_back(line);
  }
  Lines calls;
  for (const std::string& line : m_host.m_log)
    if (line.rfind("status ", 0) != 0 && line != "pump") calls.push_back(line);
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(m_tree.Exists(rel), c.kept);
  EXPECT_EQ(m_state.m_nFound, 1);
}

// Directories are counted, and asked about when confirm is on, but get no row and stay in place
// whatever the answer. A vanished file gives a failure row on a plain delete and a success row on
// a wipe, while a FIFO is deleted normally but left alone, without a row, when wiping.
const MatchCase kMatchCases[] = {
    {"ConfirmOff", false, 0, false, 0, Entry::kFile, {"found 1", "row | - deleted|1"}, false},
    {"AnswerNo", false, 1, false, 0, Entry::kFile, {"found 1", "ask"}, true},
    {"AnswerYes", false, 1, true, 0, Entry::kFile, {"found 1", "ask", "row | - deleted|1"}, false},
    {"AnswerYesAtRoot", true, 1, true, 0, Entry::kFile,
     {"found 1", "ask", "row | - deleted|1"}, false},
    {"DeleteFails", false, 1, true, 0, Entry::kVanishes,
     {"found 1", "ask", "row | - I/O error; not deleted|0"}, false},
    {"DeleteFailsAtRoot", true, 1, true, 0, Entry::kVanishes,
     {"found 1", "ask", "row | - I/O error; not deleted|0"}, false},
    {"FifoDeleted", false, 0, false, 0, Entry::kFifo, {"found 1", "row | - deleted|1"}, false},
    {"DirectoryLeftAlone", false, 1, true, 0, Entry::kDirectory, {"found 1", "ask"}, true},
    {"DirectoryConfirmOff", false, 0, false, 0, Entry::kDirectory, {"found 1"}, true},
    {"WipeFile", false, 0, false, 1, Entry::kFile, {"found 1", "row | - deleted|1"}, false},
    {"WipeAtRoot", true, 0, false, 1, Entry::kFile, {"found 1", "row | - deleted|1"}, false},
    {"WipeAnswerNo", false, 1, false, 1, Entry::kFile, {"found 1", "ask"}, true},
    {"WipeVanished", false, 1, true, 1, Entry::kVanishes,
     {"found 1", "ask", "row | - deleted|1"}, false},
    {"WipeUnopenable", false, 0, false, 1, Entry::kFifo, {"found 1"}, true},
    {"WipeDirectory", false, 0, false, 1, Entry::kDirectory, {"found 1"}, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, MatchTest, testing::ValuesIn(kMatchCases),
                         RowLabel());

// Why each delete failed reaches its row, taken from the delete that failed: a file in a
// directory the user cannot write, an immutable file, one gone before its delete, and a
// deleted one beside them, in one sweep of an ordinary user's.
class FailureReason : public SweepFixture {};

TEST_F(FailureReason, EachFailedRowTellsWhyItsOwnDeleteFailed) {
  m_tree.Make({"Locked/Plan.txt", "Frozen/Plan.txt", "Gone/Plan.txt", "Free/Plan.txt"});
  ASSERT_EQ(::chmod(m_tree.Real("Locked").c_str(), 0555), 0);
  ScopedInodeFlag frozen(m_tree.Real("Frozen/Plan.txt"), FS_IMMUTABLE_FL);
  TOLVANE_REQUIRE_ROOT(frozen.Why().empty(), frozen.Why());
  m_host.m_answer = true;
  m_host.m_onAsk = [&](const std::string& question) {
    if (question.find(R"(C:\Gone\)") != std::string::npos) std::remove(m_tree.Real("Gone/Plan.txt").c_str());
  };

  {
    WithoutOverrides asAnOrdinaryUser;
    Sweep("Plan.txt");
  }

  const Lines rows = m_host.Lines("row");
  ASSERT_EQ(rows.size(), m_host.m_reasons.size());
  std::map<std::string, std::string> reasonOf;
  for (std::size_t i = 0; i < rows.size(); ++i) reasonOf[rows[i]] = m_host.m_reasons[i];
  EXPECT_EQ(reasonOf, (std::map<std::string, std::string>{
                          {R"(C:\Locked\Plan.txt| - I/O error; not deleted|0)", "Permission denied"},
                          {R"(C:\Frozen\Plan.txt| - I/O error; not deleted|0)", "Operation not permitted"},
                          {R"(C:\Gone\Plan.txt| - I/O error; not deleted|0)", "No such file or directory"},
                          {R"(C:\Free\Plan.txt| - deleted|1)", ""},
                      }));
  EXPECT_TRUE(m_tree.Exists("Locked/Plan.txt"));
  EXPECT_TRUE(m_tree.Exists("Frozen/Plan.txt"));
  EXPECT_FALSE(m_tree.Exists("Free/Plan.txt"));
}

class MatchOrderTest : public SweepFixture {};

TEST_F(MatchOrderTest, MatchingDirectoryIsAskedAboutThenWalked) {
  // Creates a directory plan.txt holding a file Plan.TXT, so both levels match the one name.
  m_tree.Make({"Work/plan.txt/Plan.TXT"});
  m_host.m_answer = true;

  Sweep("Plan.txt");

  // Compares the whole log, status texts included, to fix the order: the directory is counted and
  // asked about before anything inside it, and the yes it receives produces no row.
  EXPECT_EQ(m_host.m_log, (Lines{R"(status C:\Work\plan.txt)", "found 1",
                             "ask " + Question(R"(C:\Work\plan.txt)"),
                             R"(status C:\Work\plan.txt\Plan.TXT)", "found 2",
                             "ask " + Question(R"(C:\Work\plan.txt\Plan.TXT)"),
                             R"(row C:\Work\plan.txt\Plan.TXT| - deleted|1)"}));
  EXPECT_TRUE(m_tree.Exists("Work/plan.txt"));
  EXPECT_FALSE(m_tree.Exists("Work/plan.txt/Plan.TXT"));
}

TEST_F(MatchOrderTest, WipeEmptiesTheFileBeforeItsDelete) {
  // A descriptor held open keeps the file past its delete and shows what the open left:
  // an empty file.
  m_tree.MakeSized("Work/Plan.txt", 4096);
  // Must be opened before the sweep, because the name is gone afterwards and only a descriptor
  // still reaches the file's data.
  const int held = open(m_tree.Real("Work/Plan.txt").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  m_state.m_bWipe    = 1;
  m_state.m_bConfirm = 0;

  Sweep("Plan.txt");

  struct stat st;
  ASSERT_EQ(fstat(held, &st), 0);
  close(held);
  // A delete alone would leave 4096 here; zero size shows the emptying, and zero links shows that
  // the name was then removed rather than the file merely truncated.
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_nlink, 0u);
  EXPECT_FALSE(m_tree.Exists("Work/Plan.txt"));
  EXPECT_EQ(m_host.Lines("row"), Lines{R"(C:\Work\Plan.txt| - deleted|1)"});
}

TEST_F(MatchOrderTest, EveryMatchCountsAcrossTheSweep) {
  m_tree.Make({"Plan.txt", "Work/PLAN.TXT", "Work/Deep/plan.txt", "Work/other"});
  Sweep("plan.txt");
  // The count runs on through all three directories instead of restarting in each; Work/other adds
  // nothing.
  EXPECT_EQ(m_host.Lines("found"), (Lines{"1", "2", "3"}));
  EXPECT_EQ(m_host.Lines("ask").size(), 3u);
  EXPECT_EQ(m_host.Lines("row"), Lines{});
}

// The question names the path in its shown form; the status text, the delete and the row
// keep the name's bytes (the window shows the status text in that form itself).
TEST_F(MatchOrderTest, TheQuestionShowsTheNameTheDeleteAndTheRowUseItsBytes) {
  m_tree.Make({"a\tb\xE9/Plan.txt"});
  m_host.m_answer = true;

  Sweep("Plan.txt");

  EXPECT_EQ(m_host.m_log, (Lines{"status C:\\a\tb\xE9\\Plan.txt", "found 1",
                             "ask " + Question("C:\\a<U+0009>b<0xE9>\\Plan.txt"),
                             "row C:\\a\tb\xE9\\Plan.txt| - deleted|1"}));
  EXPECT_FALSE(m_tree.Exists("a\tb\xE9/Plan.txt"));
}

class UnagreedMatchTest : public SweepFixture {
 protected:
  // The threadsafe style runs the death test in a freshly executed process instead of a bare fork,
  // which matters when other threads may exist. GoogleTest restores its flags after each test, so
  // the setting does not reach other tests.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Acting on a match nobody agreed to breaks the promise: it aborts before the file is touched.
TEST_F(UnagreedMatchTest, ActingWithoutYesAbortsAndDeletesNothing) {
  m_tree.MakeSized("Work/Plan.txt", 3);
  // ActOnMatch is called directly here, without a sweep, so C: is mapped to the tree first.
  UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}});
  WIN32_FIND_DATAA data{};
  m_state.m_bProceed = 0;
  // The abort happens in a child process, so this one lives on to check the file.
  EXPECT_DEATH(ActOnMatch(m_state, m_host, data, R"(C:\Work\Plan.txt)"),
               "verify failed: .*a match is acted on only once the user agreed");
  EXPECT_TRUE(m_tree.Exists("Work/Plan.txt"));
}

}  // namespace

// Reader threads that cannot be started: the sweep goes on with the readers that did start,
// or none, finds every match it finds with read-ahead off, and says nothing of it. Thread
// starts refused by a seam (as the system refuses them, and as when memory is short), and
// for real: in a child dropped to an unused user whose process limit leaves room for few
// threads or none.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/cache/testing.h"
#include "tests/engine/sweep_fixture.h"
#include "tests/support/in_child.h"
#include "tests/support/row_label.h"
#include "tests/support/test_namespaces.h"

namespace {

using Lines = std::vector<std::string>;

// A tree whose matches lie at several depths and in a wide part; every reader has work.
void MakeTree(const TempTree& tree) {
  tree.Make({"plan.txt", "a/plan.txt", "a/b/c/plan.txt", "a/b/c/d/e/plan.txt", "z/y/plan.txt"});
  for (int i = 0; i < 40; ++i) tree.Make({"wide/w" + std::to_string(i) + "/plan.txt"});
}
constexpr int kMatches = 45;

// One sweep for plan.txt, answered No: "found N, readers M" (readers live during the walk).
std::string SweepCounting(SweepState& state, RecordingHost& host) {
  int readers = -1;
  host.m_onStatus = [&](const std::string&) {
    if (readers < 0) readers = ReadAhead::LiveReaders();
  };
  state.m_strFileName = "plan.txt";
  state.m_nFound = 0;
  SweepDrives(state, host);
  host.m_onStatus = nullptr;
  return "found " + std::to_string(state.m_nFound) + ", readers " + std::to_string(readers);
}

struct SeamCase {
  const char* label;        // row name
  int         started;      // readers that start before starts fail
  bool        memoryShort;  // fail as when memory is short, not as a refused thread
  const char* expected;     // the sweep's outcome
};

TOLVANE_ROW_PRINTS_ITS_LABEL(SeamCase)

class ReaderStartsRefused : public SweepFixture, public testing::WithParamInterface<SeamCase> {
 protected:
  void TearDown() override { FailReaderStarts(-1); }
};

TEST_P(ReaderStartsRefused, SweepGoesOnWithTheReadersThatStarted) {
  const SeamCase& c = GetParam();
  MakeTree(m_tree);
  UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}});
  ASSERT_TRUE(ReadAhead::ReadersEndWithin(std::chrono::seconds(10)));
  FailReaderStarts(c.started, c.memoryShort);
  EXPECT_EQ(SweepCounting(m_state, m_host), c.expected);
  EXPECT_EQ(m_host.Lines("row"), Lines{});
  EXPECT_TRUE(ReadAhead::ReadersEndWithin(std::chrono::seconds(10)));
}

const SeamCase kSeamCases[] = {
    {"NoneStart", 0, false, "found 45, readers 0"},
    {"ThreeStart", 3, false, "found 45, readers 3"},
    {"MemoryShortAtOnce", 0, true, "found 45, readers 0"},
    {"MemoryShortAfterOne", 1, true, "found 45, readers 1"},
};

INSTANTIATE_TEST_SUITE_P(Seam, ReaderStartsRefused, testing::ValuesIn(kSeamCases), RowLabel());

// A user id no account and no process has.
uid_t UnusedUid() {
  for (uid_t uid = 54321; uid < 54400; ++uid)
    if (::getpwuid(uid) == nullptr) return uid;
  return 0;
}

struct LimitCase {
  const char* label;       // row name
  rlim_t      processes;   // RLIMIT_NPROC of the dropped user (the child itself is one)
  int         maxReaders;  // readers that can start at most (a sanitizer may take some)
};

TOLVANE_ROW_PRINTS_ITS_LABEL(LimitCase)

class ProcessLimit : public SweepFixture, public testing::WithParamInterface<LimitCase> {};

TEST_P(ProcessLimit, SweepInAChildOfAnUnusedUserGoesOn) {
  const LimitCase& c = GetParam();
  TOLVANE_REQUIRE_ROOT(StartedAsRoot(), "dropping to another user needs root");
  const uid_t uid = UnusedUid();
  ASSERT_NE(uid, 0u);
  MakeTree(m_tree);
  ASSERT_EQ(::chmod(m_tree.Root().c_str(), 0755), 0);  // readable by the dropped user
  UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}});
  ASSERT_TRUE(ReadAhead::ReadersEndWithin(std::chrono::seconds(10)));  // one thread at the fork

  const std::string outcome = RunInChild(
      [&] {
        const rlimit limit{c.processes, c.processes};
        return ::setrlimit(RLIMIT_NPROC, &limit) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0;
      },
      [&] { return SweepCounting(m_state, m_host); });
  const std::size_t cut = outcome.find(", readers ");
  ASSERT_NE(cut, std::string::npos) << outcome;
  EXPECT_EQ(outcome.substr(0, cut), "found " + std::to_string(kMatches));
  EXPECT_LE(std::stoi(outcome.substr(cut + 10)), c.maxReaders);
}

const LimitCase kLimitCases[] = {
    {"NoThreadAllowed", 1, 0},
    {"FiveThreadsAllowed", 6, 5},
};

INSTANTIATE_TEST_SUITE_P(Limits, ProcessLimit, testing::ValuesIn(kLimitCases), RowLabel());

}  // namespace

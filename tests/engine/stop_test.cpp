// Stopping mid-walk: once the cancel flag is set no match is acted on, the walk unwinds
// without examining another entry, and nothing on disk changes any more.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fs/change/change_observer.h"
#include "platform/fs/change/testing.h"
#include "tests/engine/sweep_fixture.h"
#include "tests/support/row_label.h"

namespace {

using Lines = std::vector<std::string>;

// Every change the file layer is asked for, as "<kind> <path>", while it lives.
class ChangeLog {
 public:
  ChangeLog() {
    ObserveChanges([this](FileChange change, LPCSTR path) {
      static const char* const kNames[] = {"delete", "rmdir", "create"};
      m_lines.push_back(std::string(kNames[int(change)]) + " " + path);
      if (m_onChange) m_onChange(int(m_lines.size()));
    });
  }
  ~ChangeLog() { ObserveChanges(nullptr); }
  ChangeLog(const ChangeLog&) = delete;
  ChangeLog& operator=(const ChangeLog&) = delete;

  Lines m_lines;                          // in order
  std::function<void(int n)> m_onChange;  // runs inside the n-th change (1-based)
};

// Where the stop comes from.
enum class StopAt {
  kDelete,  // inside the k-th delete
  kCheck,   // inside the k-th look for a stop request, right before a hand-over
  kStatus,  // inside the k-th status text
};

struct StopCase {
  const char* label;    // row name
  StopAt      at;       // where the flag is set
  int         k;        // at the k-th such call
  bool        confirm;  // "Confirm before deleting" (every answer Yes)
  int         acted;    // matches deleted, each with its row
  int         counted;  // m_nFound at the end
};

TOLVANE_ROW_PRINTS_ITS_LABEL(StopCase)

constexpr int kMatches = 12;  // directories m01 .. m12 of Many, each with one Plan.txt

class StopTest : public SweepFixture, public testing::WithParamInterface<StopCase> {
 protected:
  void SetUp() override {
    std::vector<std::string> paths;
    for (int i = 1; i <= kMatches; ++i) {
      std::string dir = std::string("Many/m") + (i < 10 ? "0" : "") + std::to_string(i);
      paths.push_back(dir + "/Plan.txt");
      paths.push_back(dir + "/keep.txt");
    }
    m_tree.Make(paths);
  }
};

TEST_P(StopTest, NothingActedOnAfterTheStopAndTheWalkUnwinds) {
  const StopCase& c = GetParam();
  ChangeLog changes;
  Lines statusAtStop;
  auto stop = [&] {
    if (m_state.m_bCancel == 0) statusAtStop = m_host.Lines("status");
    m_state.m_bCancel = 1;
  };
  if (c.at == StopAt::kDelete) changes.m_onChange = [&](int n) { if (n == c.k) stop(); };
  if (c.at == StopAt::kCheck) m_host.m_onCheck = [&](int n) { if (n == c.k) stop(); };
  if (c.at == StopAt::kStatus) m_host.m_onStatus = [&](const std::string&) {
    if (int(m_host.Lines("status").size()) == c.k) stop();
  };
  m_state.m_bConfirm = c.confirm ? 1 : 0;
  m_host.m_answer = true;

  Sweep("Plan.txt");

  // the deletes: the first `acted` matches in walk order, nothing else
  ASSERT_EQ(int(changes.m_lines.size()), c.acted);
  Lines rows = m_host.Lines("row");
  ASSERT_EQ(int(rows.size()), c.acted);
  for (int i = 0; i < c.acted; ++i) {
    std::string path = rows[size_t(i)].substr(0, rows[size_t(i)].find('|'));
    EXPECT_EQ(changes.m_lines[size_t(i)], "delete " + path);
  }
  int left = 0;
  for (const std::string& dir : m_tree.ListingOrder("Many")) left += m_tree.Exists("Many/" + dir + "/Plan.txt");
  EXPECT_EQ(left, kMatches - c.acted);
  EXPECT_EQ(m_state.m_nFound, c.counted);
  EXPECT_EQ(int(m_host.Lines("ask").size()), c.confirm ? c.counted : 0);
  // unwound: no entry examined after the stop
  EXPECT_EQ(m_host.Lines("status"), statusAtStop);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StopTest,
    testing::Values(StopCase{"DuringFirstDelete", StopAt::kDelete, 1, false, 1, 1},
                    StopCase{"DuringFifthDelete", StopAt::kDelete, 5, false, 5, 5},
                    StopCase{"DuringLastDelete", StopAt::kDelete, kMatches, false, kMatches, kMatches},
                    StopCase{"DuringADeleteAfterAQuestion", StopAt::kDelete, 3, true, 3, 3},
                    StopCase{"SeenBeforeTheFirstHandOver", StopAt::kCheck, 1, false, 0, 0},
                    StopCase{"SeenBeforeTheFourthHandOver", StopAt::kCheck, 4, true, 3, 3},
                    StopCase{"DuringTheFirstStatus", StopAt::kStatus, 1, false, 0, 0}),
    RowLabel());

class StopRemovalTest : public SweepFixture {};

// C:\Work\Old is the typed path; its walk meets the stop, so it is never tested for removal.
TEST_F(StopRemovalTest, NoRemovalTestAfterAStop) {
  m_tree.Make({"Work/Old/inner/", "Work/zz.txt"});
  ChangeLog changes;
  m_host.m_onStatus = [&](const std::string& text) {
    if (text == "C:\\Work\\Old\\inner") m_state.m_bCancel = 1;
  };
  Sweep("C:\\Work\\Old");
  EXPECT_EQ(changes.m_lines, Lines{});
  EXPECT_TRUE(m_tree.Exists("Work/Old/inner"));
}

TEST_F(StopRemovalTest, WithoutAStopTheRemovalTestRuns) {
  m_tree.Make({"Work/Old/inner/", "Work/zz.txt"});
  ChangeLog changes;
  Sweep("C:\\Work\\Old\\inner");
  EXPECT_EQ(changes.m_lines, Lines{"rmdir C:\\Work\\Old\\inner"});
  EXPECT_FALSE(m_tree.Exists("Work/Old/inner"));
}

// A stop seen at the check before a hand-over: that match is not counted, asked or acted on.
TEST_F(StopRemovalTest, StopSeenAtTheCheckLeavesTheMatchUntouched) {
  m_tree.Make({"Plan.txt", "Work/Plan.txt"});
  UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}});
  m_host.m_onCheck = [&](int) { m_state.m_bCancel = 1; };
  Sweep("Plan.txt");
  EXPECT_EQ(m_host.m_checks, 1);
  EXPECT_EQ(m_host.Lines("found"), Lines{});
  EXPECT_EQ(m_host.Lines("ask"), Lines{});
  EXPECT_TRUE(m_tree.Exists("Plan.txt"));
  EXPECT_TRUE(m_tree.Exists("Work/Plan.txt"));
}

}  // namespace

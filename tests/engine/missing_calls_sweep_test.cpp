// Sweeps where the kernel or a seccomp filter refuses statx or openat2 (ENOSYS as before
// Linux 4.11 and 5.6, EPERM as container profiles of a few years ago answer): stamps and
// mount ids then come from fstat and /proc's fdinfo, resolution walks one component at a
// time, and a sweep finds every match it finds with the calls, reuse and read-ahead on or off.
#include <gtest/gtest.h>

#include <sys/syscall.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fs/cache/testing.h"
#include "tests/engine/settled_caches.h"
#include "tests/engine/sweep_fixture.h"
#include "tests/support/row_label.h"
#include "tests/support/without_openat2.h"

namespace {

struct MissingCallsCase {
  const char*       label;  // row name
  std::vector<long> calls;  // refused in the sweeping child
  int               error;  // what the filter answers them with
};

TOLVANE_ROW_PRINTS_ITS_LABEL(MissingCallsCase)

class MissingCallsSweep : public SweepFixture, public testing::WithParamInterface<MissingCallsCase> {
 protected:
  SettledCaches m_caches;  // fixture trees settled; read-ahead and reuse on afterwards
};

// The matches of plan.txt in the fixture tree.
const std::vector<std::string> kMatches = {
    "C:\\plan.txt",        "C:\\Docs\\plan.txt",   "C:\\Docs\\old\\PLAN.TXT", "C:\\Deep\\a\\plan.txt",
    "C:\\Deep\\a\\b\\c\\d\\plan.txt", "C:\\Wide\\w3\\plan.txt", "C:\\Wide\\w7\\plan.txt",
};

TEST_P(MissingCallsSweep, FindsEveryMatch) {
  const MissingCallsCase& c = GetParam();
  m_tree.Make({"plan.txt", "Docs/plan.txt", "Docs/old/PLAN.TXT", "Docs/other.txt",
               "Deep/a/plan.txt", "Deep/a/b/c/d/plan.txt", "Wide/w3/plan.txt", "Wide/w7/plan.txt"});
  for (int i = 0; i < 10; ++i) m_tree.Make({"Wide/w" + std::to_string(i) + "/x"});
  m_tree.Symlink("Link", "Docs");

  // each setting swept twice
  const auto sweeps = [&] {
    std::string out;
    for (const auto& [readAhead, reuse] : {std::pair{true, true}, std::pair{false, false}}) {
      EnableReadAhead(readAhead);
      EnableListingReuse(reuse);
      for (int i = 0; i < 2; ++i) {
        m_host.m_log.clear();
        m_state.m_nFound = 0;
        const std::uint64_t reusedBefore = ReusedListings();
        Sweep("plan.txt");
        std::vector<std::string> asked = m_host.Lines("ask");
        std::sort(asked.begin(), asked.end());
        std::vector<std::string> expected;
        for (const std::string& path : kMatches) expected.push_back(Question(path));
        std::sort(expected.begin(), expected.end());
        out += std::to_string(m_state.m_nFound) + (asked == expected ? " asked" : " wrong") +
               (ReusedListings() > reusedBefore ? " reused; " : "; ");
      }
    }
    return out;
  };
  // with reuse on, stamps (from fstat where statx is refused) let listings be reused
  EXPECT_EQ(RunWithCallsRefused(c.calls, c.error, sweeps),
            "7 asked reused; 7 asked reused; 7 asked; 7 asked; ");
}

const MissingCallsCase kMissingCallsCases[] = {
    {"StatxAndOpenat2Enosys", {SYS_statx, SYS_openat2}, ENOSYS},
    {"StatxAndOpenat2Eperm",  {SYS_statx, SYS_openat2}, EPERM},
    {"StatxEnosys",           {SYS_statx},              ENOSYS},
    {"Openat2Eperm",          {SYS_openat2},            EPERM},
};

INSTANTIATE_TEST_SUITE_P(Rows, MissingCallsSweep, testing::ValuesIn(kMissingCallsCases),
                         RowLabel());

}  // namespace

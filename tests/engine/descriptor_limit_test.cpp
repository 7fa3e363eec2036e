// Out of descriptors: the walk's own listings, the delete's parent and the speed cache share
// one descriptor table, which RLIMIT_NOFILE bounds (the readers have tables of their own).
// Under a low limit the kept listing and the oldest open listings give way, so no listing
// counts as empty for want of a descriptor: a sweep on a 60-deep chain with a wide part
// deletes every match, with read-ahead on and off alike.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>

#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/cache/testing.h"
#include "tests/engine/sweep_fixture.h"
#include "tests/support/in_child.h"
#include "tests/support/row_label.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kDepth = 60;  // levels of the chain, each holding plan.txt
constexpr int kWide = 50;   // directories of the wide part, each holding plan.txt

// The chain c/c/.../c and the wide part wide/wNN, plan.txt in each directory.
void MakeTree(const TempTree& tree) {
  std::string path;
  for (int level = 0; level < kDepth; ++level) {
    path += "c/";
    tree.Make({path + "plan.txt"});
  }
  for (int i = 0; i < kWide; ++i) tree.Make({"wide/w" + std::to_string(i) + "/plan.txt"});
}

struct LimitCase {
  const char* label;      // row name
  rlim_t      files;      // RLIMIT_NOFILE in the child
  bool        readAhead;  // read-ahead on
};

TOLVANE_ROW_PRINTS_ITS_LABEL(LimitCase)

class DescriptorLimit : public SweepFixture, public testing::WithParamInterface<LimitCase> {
 protected:
  void TearDown() override { EnableReadAhead(true); }
};

TEST_P(DescriptorLimit, EveryMatchIsDeleted) {
  const LimitCase& c = GetParam();
  MakeTree(m_tree);
  UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}});
  EnableReadAhead(c.readAhead);
  m_host.m_answer = true;
  ASSERT_TRUE(ReadAhead::ReadersEndWithin(std::chrono::seconds(10)));  // one thread at the fork

  const std::string outcome = RunInChild(
      [&] {
        const rlimit limit{c.files, c.files};
        return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
      },
      [&] {
        m_state.m_strFileName = "plan.txt";
        SweepDrives(m_state, m_host);
        int deleted = 0;
        for (const std::string& row : m_host.Lines("row"))
          deleted += row.find("| - deleted|1") != std::string::npos;
        return "found " + std::to_string(m_state.m_nFound) + ", deleted " + std::to_string(deleted);
      });
  const std::string all = std::to_string(kDepth + kWide);
  EXPECT_EQ(outcome, "found " + all + ", deleted " + all);
}

const LimitCase kLimitCases[] = {
    {"Limit64ReadAhead", 64, true},
    {"Limit64NoReadAhead", 64, false},
    {"Limit32ReadAhead", 32, true},
    {"Limit32NoReadAhead", 32, false},
    {"Limit16ReadAhead", 16, true},
};

INSTANTIATE_TEST_SUITE_P(Limits, DescriptorLimit, testing::ValuesIn(kLimitCases), RowLabel());

}  // namespace

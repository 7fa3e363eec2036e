// The wipe never empties data that stays reachable: a match hard-linked to a file off the
// drive, and a match in a directory that refuses its delete, are left whole, with no row.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/engine/sweep_fixture.h"
#include "tests/support/without_overrides.h"

namespace {

using Lines = std::vector<std::string>;

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class WipeRefusal : public SweepFixture {
 protected:
  void SetUp() override {
    m_state.m_bWipe = 1;
    m_state.m_bConfirm = 0;
  }
  TempTree m_outside;  // off every drive
};

TEST_F(WipeRefusal, HardLinkedMatchKeepsTheBytesOfBothNames) {
  m_tree.Make({"plan.txt"});
  Write(m_tree.Real("plan.txt"), "shared bytes");
  ASSERT_EQ(::link(m_tree.Real("plan.txt").c_str(), m_outside.Real("other-name").c_str()), 0);
  Sweep("plan.txt");
  EXPECT_EQ(m_state.m_nFound, 1);
  EXPECT_EQ(m_host.Lines("row"), Lines{});
  EXPECT_EQ(Read(m_outside.Real("other-name")), "shared bytes");
  EXPECT_EQ(Read(m_tree.Real("plan.txt")), "shared bytes");
}

TEST_F(WipeRefusal, MatchInADirectoryThatRefusesTheDeleteKeepsItsBytes) {
  m_tree.Make({"locked/plan.txt", "open/plan.txt"});
  Write(m_tree.Real("locked/plan.txt"), "locked bytes");
  ASSERT_EQ(::chmod(m_tree.Real("locked/plan.txt").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(m_tree.Real("locked").c_str(), 0555), 0);
  {
    WithoutOverrides asAnOrdinaryUser;  // root's permission overrides do not apply
    Sweep("plan.txt");
  }
  ::chmod(m_tree.Real("locked").c_str(), 0755);
  EXPECT_EQ(m_state.m_nFound, 2);
  EXPECT_EQ(m_host.Lines("row"), (Lines{"C:\\open\\plan.txt| - deleted|1"}));
  EXPECT_EQ(Read(m_tree.Real("locked/plan.txt")), "locked bytes");
  EXPECT_FALSE(m_tree.Exists("open/plan.txt"));
}

}  // namespace

// Mount ids of open files, from statx and from the /proc/self/fdinfo fallback alike: each
// names the mount that /proc/self/mountinfo lists for the file's place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <sched.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "fs_test_support.h"
#include "platform/fs/base/unique_fd.h"
#include "platform/fs/drives/mount_entry.h"
#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/testing.h"
#include "tests/support/scoped_mount.h"
#include "tests/support/test_namespaces.h"

namespace {

// The id mountinfo gives the (top) mount at `path`; 0 when none is there.
std::uint64_t MountInfoIdAt(const std::string& path) {
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream text;
  text << in.rdbuf();
  std::uint64_t id = 0;
  for (const MountEntry& m : ParseMountInfo(text.str()))
    if (m.mountPath == path) id = m.id;
  return id;
}

class MountId : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { UseStatxMountId(GetParam()); }
  void TearDown() override { UseStatxMountId(true); }
  TempTree m_tree;
};

TEST_P(MountId, NamesTheMountOfEveryKindOfOpenFile) {
  m_tree.Make({"mnt/"});
  ScopedMount tmpfs("tmpfs", m_tree.Real("mnt"), "tmpfs", 0);
  TOLVANE_REQUIRE(tmpfs.Mounted(), tmpfs.Why());
  m_tree.MakeFile("mnt/inner", "x");
  m_tree.MakeFile("outer", "y");
  const std::uint64_t inside = MountInfoIdAt(m_tree.Real("mnt"));
  ASSERT_NE(inside, 0u);

  struct Row {
    const char* path;   // relative to the tree
    int         flags;  // how it is opened
    bool        inMnt;  // on the tmpfs
  };
  const Row rows[] = {{"mnt", O_PATH | O_DIRECTORY, true},  {"mnt", O_RDONLY | O_DIRECTORY, true},
                      {"mnt/inner", O_PATH, true},          {"mnt/inner", O_RDONLY, true},
                      {"outer", O_PATH, false},             {"", O_RDONLY | O_DIRECTORY, false}};
  std::uint64_t outside = 0;
  for (const Row& row : rows) {
    UniqueFd fd(::open(m_tree.Real(row.path).c_str(), row.flags | O_CLOEXEC));
    ASSERT_TRUE(fd.Valid()) << row.path;
    std::uint64_t id = 0;
    ASSERT_TRUE(MountIdOf(fd.Get(), &id)) << row.path;
    if (row.inMnt) {
      EXPECT_EQ(id, inside) << row.path;
    } else {
      EXPECT_NE(id, inside) << row.path;
      if (outside == 0) outside = id;
      EXPECT_EQ(id, outside) << row.path;
    }
  }
  std::uint64_t id = 7;
  EXPECT_FALSE(MountIdOf(-1, &id));
  EXPECT_FALSE(MountIdOf(987654, &id));  // a descriptor that is not open
}

// A thread with a descriptor table of its own (as each read-ahead reader has) gets the mount
// of its own descriptor, not of the file the same number names in the process's table.
TEST_P(MountId, NamesTheMountOfTheCallingThreadsOwnDescriptor) {
  m_tree.Make({"mnt/"});
  ScopedMount tmpfs("tmpfs", m_tree.Real("mnt"), "tmpfs", 0);
  TOLVANE_REQUIRE(tmpfs.Mounted(), tmpfs.Why());
  const std::uint64_t inside = MountInfoIdAt(m_tree.Real("mnt"));
  // the process's table: the tree (off the tmpfs) at `number`
  const UniqueFd outer(::open(m_tree.Root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(outer.Valid());
  const int number = outer.Get();
  std::uint64_t id = 0;
  bool own = false;
  std::thread([&] {
    // the thread's table: the tmpfs at that same number
    const UniqueFd mnt(::open(m_tree.Real("mnt").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    own = ::unshare(CLONE_FILES) == 0 && ::dup3(mnt.Get(), number, O_CLOEXEC) == number;
    if (own && !MountIdOf(number, &id)) id = 0;
  }).join();
  ASSERT_TRUE(own);
  EXPECT_EQ(id, inside);
}

INSTANTIATE_TEST_SUITE_P(Source, MountId, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Statx" : "FdInfo");
                         });

}  // namespace

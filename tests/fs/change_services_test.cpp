// DeleteFileA and RemoveDirectoryA: what they remove, what they refuse, swapped paths, and
// the reason a refusal leaves.
#include <gtest/gtest.h>

#include <linux/fs.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>

#include "fs_test_support.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/fs/resolve/testing.h"
#include "tests/support/inode_flags.h"
#include "tests/support/nothing_reachable.h"
#include "tests/support/row_label.h"
#include "tests/support/scoped_mount.h"
#include "tests/support/test_namespaces.h"
#include "tests/support/without_overrides.h"

namespace {

// Each case runs with openat2 and with the component-wise walk.
class Changes : public DriveFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DriveFixture::SetUp();
    UseOpenat2(GetParam());
  }
  // The choice of resolver outlives the fixture object, so it is set back to openat2 here;
  // otherwise a ComponentWalk run would carry over into later tests in the same process.
  void TearDown() override {
    UseOpenat2(true);
    DriveFixture::TearDown();
  }
};

// Names are taken as plain bytes: a leading dash, a newline and a byte that is not valid UTF-8
// have no special meaning.
TEST_P(Changes, DeleteRemovesFilesOnly) {
  m_tree.Make({"dir/"});
  m_tree.MakeFile("dir/plan.txt", "x");
  m_tree.Make({"-rf"});
  m_tree.Make({"line\nbreak\xff"});
  EXPECT_TRUE(DeleteFileA("C:\\dir\\plan.txt"));
  EXPECT_FALSE(m_tree.Exists("dir/plan.txt"));
  EXPECT_TRUE(DeleteFileA("C:\\-rf"));
  EXPECT_TRUE(DeleteFileA("C:\\line\nbreak\xff"));
  EXPECT_FALSE(m_tree.Exists("-rf"));
  EXPECT_FALSE(m_tree.Exists("line\nbreak\xff"));

  EXPECT_FALSE(DeleteFileA("C:\\dir"));  // a directory
  EXPECT_TRUE(m_tree.Exists("dir"));
  EXPECT_FALSE(DeleteFileA("C:\\dir\\plan.txt"));  // already gone
  // In order: the drive root, a path with a parent step, a drive letter with no tree behind it, a
  // trailing backslash and an empty path.
  for (const char* path : {"C:\\", "C:\\dir\\..\\dir", "Q:\\dir", "C:\\dir\\", ""})
    EXPECT_FALSE(DeleteFileA(path)) << path;
  EXPECT_FALSE(DeleteFileA(nullptr));
}

// The target's kind does not matter, so a link to a directory goes the same way as a link to a
// file. The loop points at itself and could never be resolved, so deleting it works only if the
// link is not followed.
TEST_P(Changes, DeleteOfASymlinkRemovesTheLinkOnly) {
  m_outside.MakeFile("target", "keep");
  m_outside.Make({"outdir/"});
  m_tree.Symlink("link-file", m_outside.Real("target"));
  m_tree.Symlink("link-dir", m_outside.Real("outdir"));
  m_tree.Symlink("loop", "loop");
  EXPECT_TRUE(DeleteFileA("C:\\link-file"));
  EXPECT_TRUE(DeleteFileA("C:\\link-dir"));
  EXPECT_TRUE(DeleteFileA("C:\\loop"));
  EXPECT_FALSE(m_tree.Exists("link-file"));
  EXPECT_FALSE(m_tree.Exists("link-dir"));
  EXPECT_EQ(m_outside.Read("target"), "keep");
  EXPECT_TRUE(m_outside.Exists("outdir"));
}

TEST_P(Changes, NothingIsReachedThroughASymlinkedDirectory) {
  m_outside.MakeFile("victim", "keep");
  // Left empty on purpose, so that a refusal to remove it cannot be put down to its contents.
  m_outside.Make({"empty/"});
  m_tree.Symlink("out", m_outside.Root());
  m_tree.Make({"real/"});
  m_tree.MakeFile("real/victim", "keep");
  m_tree.Symlink("in", "real");
  EXPECT_FALSE(DeleteFileA("C:\\in\\victim"));  // a symlink inside the drive is not followed either
  EXPECT_EQ(m_tree.Read("real/victim"), "keep");
  EXPECT_TRUE(NothingReachable("C:\\out\\victim", "C:\\out\\empty"));
  EXPECT_EQ(m_outside.Read("victim"), "keep");
  EXPECT_TRUE(m_outside.Exists("empty"));
}

// Both trees hold b/victim and b/empty, so after the swap the same path strings still have
// something to hit outside. The differing bytes, "inside" and "outside", show which file was
// touched.
TEST_P(Changes, DirectorySwappedForASymlinkAfterListingTouchesNothingOutside) {
  m_tree.Make({"a/"});
  m_tree.Make({"a/b/"});
  m_tree.MakeFile("a/b/victim", "inside");
  m_tree.Make({"a/b/empty/"});
  m_outside.Make({"b/"});
  m_outside.MakeFile("b/victim", "outside");
  m_outside.Make({"b/empty/"});

  // the walk has listed C:\a\b and holds its listing open
  WIN32_FIND_DATAA data;
  HANDLE listing = FindFirstFileA("C:\\a\\b\\*.*", &data);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);

  // then C:\a is swapped for a symlink to a tree outside the drive
  ASSERT_EQ(std::rename(m_tree.Real("a").c_str(), m_tree.Real("a-moved").c_str()), 0);
  // From here C:\a\b\victim, if links were followed, would lead to b/victim in the outside tree.
  m_tree.Symlink("a", m_outside.Root());

  // The open listing does not help these calls: each path is resolved afresh from the drive root
  // and stops at the link now named a. The moved original is out of reach as well, since its name
  // has changed.
  EXPECT_TRUE(NothingReachable("C:\\a\\b\\victim", "C:\\a\\b\\empty"));
  EXPECT_EQ(m_outside.Read("b/victim"), "outside");
  EXPECT_TRUE(m_outside.Exists("b/empty"));
  EXPECT_EQ(m_tree.Read("a-moved/b/victim"), "inside");

  // the listing still reads the directory it opened, and is released normally
  while (FindNextFileA(listing, &data)) {
  }
  EXPECT_TRUE(FindClose(listing));
}

TEST_P(Changes, RemoveDirectoryRemovesEmptyDirectoriesOnly) {
  m_tree.Make({"empty/"});
  m_tree.Make({"full/"});
  m_tree.Make({"full/f"});
  m_tree.Make({"file"});
  m_tree.Make({"realdir/"});
  // The directory behind the link is empty, so the link itself is the only ground for refusing the
  // removal.
  m_tree.Symlink("link-to-empty", "realdir");
  EXPECT_TRUE(RemoveDirectoryA("C:\\empty"));
  EXPECT_FALSE(m_tree.Exists("empty"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\full"));
  EXPECT_TRUE(m_tree.Exists("full/f"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\file"));
  EXPECT_TRUE(m_tree.Exists("file"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\link-to-empty"));
  EXPECT_TRUE(m_tree.IsSymlink("link-to-empty"));
  EXPECT_TRUE(m_tree.Exists("realdir"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\empty"));  // gone already
  EXPECT_FALSE(RemoveDirectoryA("C:\\"));
  // The empty name stands for the root of the tree, which must outlast the attempt to remove the
  // drive root.
  EXPECT_TRUE(m_tree.Exists(""));
}

// Bool() supplies false and true, so every test above runs once with each resolver.
INSTANTIATE_TEST_SUITE_P(Resolution, Changes, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           // Becomes part of the test name, so it must differ between the two
                           // values and hold only letters, digits or underscores.
                           return std::string(info.param ? "Openat2" : "ComponentWalk");
                         });

// --- the reason a refused change leaves ---------------------------------------------------

// One refused change and the last error it must leave.
struct ReasonCase {
  const char* label;      // row name
  const char* path;       // the drive path changed
  bool        directory;  // RemoveDirectoryA, else DeleteFileA
  bool        asUser;     // made without root's permission overrides
  int         error;      // the last error after it
  // makes the fixture in the drive's tree; "" or why it cannot be made (root only)
  std::function<std::string(const TempTree& tree, std::unique_ptr<ScopedInodeFlag>* flag)> make;
};

TOLVANE_ROW_PRINTS_ITS_LABEL(ReasonCase)

// Each row runs with openat2 and with the component-wise walk.
class RefusalReason : public DriveFixture,
                      public testing::WithParamInterface<std::tuple<ReasonCase, bool>> {
 protected:
  void SetUp() override {
    DriveFixture::SetUp();
    UseOpenat2(std::get<1>(GetParam()));
  }
  void TearDown() override {
    UseOpenat2(true);
    DriveFixture::TearDown();
  }
};

TEST_P(RefusalReason, TheRefusedCallLeavesTheSystemsReason) {
  const ReasonCase& c = std::get<0>(GetParam());
  std::unique_ptr<ScopedInodeFlag> flag;
  const std::string why = c.make(m_tree, &flag);
  TOLVANE_REQUIRE_ROOT(why.empty(), why);

  SetLastError(0);
  BOOL changed = TRUE;
  {
    std::unique_ptr<WithoutOverrides> asAnOrdinaryUser;
    if (c.asUser) asAnOrdinaryUser = std::make_unique<WithoutOverrides>();
    changed = c.directory ? RemoveDirectoryA(c.path) : DeleteFileA(c.path);
  }
  EXPECT_FALSE(changed);
  EXPECT_EQ(GetLastError(), DWORD(c.error)) << DescribeError(GetLastError());
}

const ReasonCase kReasonCases[] = {
    {"NoSuchFile", "C:\\gone", false, false, ENOENT,
     [](const TempTree&, std::unique_ptr<ScopedInodeFlag>*) { return std::string(); }},
    {"NoSuchDirectoryOnThePath", "C:\\none\\f", false, false, ENOENT,
     [](const TempTree&, std::unique_ptr<ScopedInodeFlag>*) { return std::string(); }},
    {"NotADrivePath", "Q:\\f", false, false, ENOENT,
     [](const TempTree&, std::unique_ptr<ScopedInodeFlag>*) { return std::string(); }},
    {"DeleteOfADirectory", "C:\\dir", false, false, EISDIR,
     [](const TempTree& tree, std::unique_ptr<ScopedInodeFlag>*) {
       tree.Make({"dir/"});
       return std::string();
     }},
    {"RemovalOfAFullDirectory", "C:\\dir", true, false, ENOTEMPTY,
     [](const TempTree& tree, std::unique_ptr<ScopedInodeFlag>*) {
       tree.Make({"dir/f"});
       return std::string();
     }},
    {"InADirectoryTheUserCannotWrite", "C:\\dir\\f", false, true, EACCES,
     [](const TempTree& tree, std::unique_ptr<ScopedInodeFlag>*) {
       tree.Make({"dir/f"});
       ::chmod(tree.Real("dir").c_str(), 0555);
       return std::string();
     }},
    {"ThroughADirectoryTheUserCannotSearch", "C:\\dir\\sub\\f", false, true, EACCES,
     [](const TempTree& tree, std::unique_ptr<ScopedInodeFlag>*) {
       tree.Make({"dir/sub/f"});
       ::chmod(tree.Real("dir").c_str(), 0666);
       return std::string();
     }},
    {"ImmutableFile", "C:\\f", false, false, EPERM,
     [](const TempTree& tree, std::unique_ptr<ScopedInodeFlag>* flag) {
       tree.Make({"f"});
       *flag = std::make_unique<ScopedInodeFlag>(tree.Real("f"), FS_IMMUTABLE_FL);
       return (*flag)->Why();
     }},
};

INSTANTIATE_TEST_SUITE_P(Rows, RefusalReason, testing::Combine(testing::ValuesIn(kReasonCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<ReasonCase, bool>>& info) {
                           return LabelOf(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_Openat2" : "_ComponentWalk");
                         });

// A read-only mount as drive C:: the delete is refused for that, and says so.
TEST_F(DriveFixture, DeleteOnAReadOnlyDriveLeavesThatReason) {
  TOLVANE_REQUIRE(MountsRefused().empty(), MountsRefused());
  m_outside.Make({"f"});
  ScopedMount bind(m_outside.Root(), m_tree.Real(""), nullptr, MS_BIND);
  ASSERT_TRUE(bind.Mounted()) << bind.Why();
  ASSERT_EQ(::mount(nullptr, m_tree.Root().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
      << std::strerror(errno);
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_tree.Root()}}));  // the mount's root

  SetLastError(0);
  EXPECT_FALSE(DeleteFileA("C:\\f"));
  EXPECT_EQ(GetLastError(), DWORD(EROFS));
  EXPECT_EQ(DescribeError(GetLastError()), "Read-only file system");
  EXPECT_TRUE(m_outside.Exists("f"));
}

// Each thread keeps its own last error; a success leaves it as it was.
TEST_F(DriveFixture, TheLastErrorIsTheThreadsOwn) {
  m_tree.Make({"f"});
  SetLastError(0);
  ASSERT_FALSE(DeleteFileA("C:\\gone"));
  DWORD other = 0;
  std::thread([&] {
    ASSERT_FALSE(DeleteFileA("C:\\dir-gone\\f"));
    ASSERT_FALSE(RemoveDirectoryA("C:\\f"));  // not a directory
    other = GetLastError();
  }).join();
  EXPECT_EQ(other, DWORD(ENOTDIR));
  EXPECT_EQ(GetLastError(), DWORD(ENOENT));
  EXPECT_TRUE(DeleteFileA("C:\\f"));
  EXPECT_EQ(GetLastError(), DWORD(ENOENT));
}

// The system's words, in English whatever the locale; nothing for no error.
TEST(DescribeError, TellsTheSystemsWords) {
  EXPECT_EQ(DescribeError(EACCES), "Permission denied");
  EXPECT_EQ(DescribeError(EPERM), "Operation not permitted");
  EXPECT_EQ(DescribeError(EROFS), "Read-only file system");
  EXPECT_EQ(DescribeError(0), "");
  EXPECT_EQ(DescribeError(99999), "Error 99999");
}

}  // namespace

// A mount inside a drive's tree: listed as a directory, never listed or changed through.
// The mounts are made in the test namespaces (as root, or in a user namespace otherwise);
// where even that is impossible each case says why, and fails in CI.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>

#include "fs_test_support.h"
#include "platform/fs/resolve/entry_type.h"
#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/fs/resolve/testing.h"
#include "tests/support/nothing_reachable.h"
#include "tests/support/scoped_mount.h"
#include "tests/support/test_namespaces.h"

namespace {

// Each case runs with openat2 or the component-wise walk, and with mount ids from statx or
// from /proc/self/fdinfo.
class MountPoint : public DriveFixture, public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  void SetUp() override {
    DriveFixture::SetUp();
    UseStatxMountId(std::get<1>(GetParam()));
  }
  void TearDown() override {
    UseOpenat2(true);
    UseStatxMountId(true);
    DriveFixture::TearDown();
  }
  bool Openat2() const { return std::get<0>(GetParam()); }
};

TEST_P(MountPoint, OtherFileSystemIsListedButNotEntered) {
  UseOpenat2(Openat2());
  m_tree.Make({"mnt/"});
  m_tree.Make({"beside"});
  ScopedMount tmpfs("tmpfs", m_tree.Real("mnt"), "tmpfs", 0);
  TOLVANE_REQUIRE(tmpfs.Mounted(), tmpfs.Why());
  m_tree.MakeFile("mnt/inner", "keep");
  m_tree.Make({"mnt/innerdir/"});

  EXPECT_EQ(ListSorted("C:\\*.*"), (std::vector<std::string>{"beside", "mnt/"}));
  EXPECT_EQ(ListSorted("C:\\mnt\\*.*"), std::nullopt);
  EXPECT_EQ(ListSorted("C:\\mnt\\innerdir\\*.*"), std::nullopt);
  EXPECT_TRUE(NothingReachable("C:\\mnt\\inner", "C:\\mnt\\innerdir"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\mnt"));
  EXPECT_EQ(m_tree.Read("mnt/inner"), "keep");
  EXPECT_TRUE(m_tree.Exists("mnt/innerdir"));
}

TEST_P(MountPoint, UntypedEntriesUnderMountsAreListedAsDirectoriesAndNotEntered) {
  // without entry types each entry is told from its own handle: a mount over it, a
  // directory or a file mounted there, is listed as a directory that cannot be listed
  UseOpenat2(Openat2());
  m_tree.Make({"mnt/"});
  m_tree.MakeFile("hosts", "inside");
  m_tree.Make({"beside"});
  m_outside.MakeFile("hosts", "outside content");
  ScopedMount tmpfs("tmpfs", m_tree.Real("mnt"), "tmpfs", 0);
  TOLVANE_REQUIRE(tmpfs.Mounted(), tmpfs.Why());
  ScopedMount bind(m_outside.Real("hosts"), m_tree.Real("hosts"), nullptr, MS_BIND);
  TOLVANE_REQUIRE(bind.Mounted(), bind.Why());
  m_tree.MakeFile("mnt/inner", "keep");
  IgnoreEntryTypes(true);
  const auto root = ListSorted("C:\\*.*");
  const auto mnt = ListSorted("C:\\mnt\\*.*");
  const auto hosts = ListSorted("C:\\hosts\\*.*");
  IgnoreEntryTypes(false);
  EXPECT_EQ(root, (std::vector<std::string>{"beside", "hosts/", "mnt/"}));
  EXPECT_EQ(mnt, std::nullopt);
  EXPECT_EQ(hosts, std::nullopt);
  EXPECT_EQ(m_outside.Read("hosts"), "outside content");
}

TEST_P(MountPoint, FileBindMountedOverAnEntryIsNeitherEmptiedNorDeleted) {
  UseOpenat2(Openat2());
  m_outside.MakeFile("hosts", "outside content");
  m_tree.MakeFile("hosts", "inside");
  ScopedMount bind(m_outside.Real("hosts"), m_tree.Real("hosts"), nullptr, MS_BIND);
  TOLVANE_REQUIRE(bind.Mounted(), bind.Why());
  EXPECT_EQ(CreateFileA("C:\\hosts", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        CREATE_ALWAYS, FILE_FLAG_WRITE_THROUGH, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(DeleteFileA("C:\\hosts"));
  EXPECT_EQ(m_outside.Read("hosts"), "outside content");
}

TEST_P(MountPoint, BindMountOfTheSameFileSystemIsNotEntered) {
  UseOpenat2(Openat2());
  m_tree.Make({"real/"});
  m_tree.MakeFile("real/inner", "keep");
  m_tree.Make({"real/empty/"});
  m_tree.Make({"bound/"});
  ScopedMount bind(m_tree.Real("real"), m_tree.Real("bound"), nullptr, MS_BIND);
  TOLVANE_REQUIRE(bind.Mounted(), bind.Why());
  EXPECT_EQ(ListSorted("C:\\bound\\*.*"), std::nullopt);
  EXPECT_TRUE(NothingReachable("C:\\bound\\inner", "C:\\bound\\empty"));
  EXPECT_EQ(m_tree.Read("real/inner"), "keep");
  EXPECT_TRUE(m_tree.Exists("real/empty"));
  EXPECT_EQ(ListSorted("C:\\real\\*.*"),
            (std::vector<std::string>{"../", "./", "empty/", "inner"}));
}

TEST_P(MountPoint, DriveRootIsOnlyTheRootOfItsOwnMount) {
  // the table was read while a disk was mounted there; by the time the root is opened it
  // has gone and the path holds a plain directory (or another mount)
  UseOpenat2(Openat2());
  m_tree.Make({"mnt/"});
  m_tree.MakeFile("mnt/under", "keep");
  std::uint64_t id = 0;
  {
    ScopedMount disk("tmpfs", m_tree.Real("mnt"), "tmpfs", 0);
    TOLVANE_REQUIRE(disk.Mounted(), disk.Why());
    m_tree.Make({"mnt/on-disk"});
    UniqueFd fd(::open(m_tree.Real("mnt").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(MountIdOf(fd.Get(), &id));
    InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_tree.Real("mnt"), id}}));
    EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_FIXED);
    EXPECT_EQ(ListSorted("C:\\*.*"), (std::vector<std::string>{"on-disk"}));
  }
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_tree.Real("mnt"), id}}));
  EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(ListSorted("C:\\*.*"), std::nullopt);
  EXPECT_FALSE(DeleteFileA("C:\\under"));
  EXPECT_EQ(m_tree.Read("mnt/under"), "keep");
}

INSTANTIATE_TEST_SUITE_P(Resolution, MountPoint, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           return std::string(std::get<0>(info.param) ? "Openat2" : "ComponentWalk") +
                                  (std::get<1>(info.param) ? "_Statx" : "_FdInfo");
                         });

}  // namespace

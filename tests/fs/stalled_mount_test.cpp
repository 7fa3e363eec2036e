// A stalled FUSE file system inside a drive, and the same one typed as a remote drive: no
// file service sends it a single request, with openat2, without it (seccomp answers ENOSYS),
// on a listing without entry types, and with mount ids from /proc's fdinfo; and a user's FUSE
// mount claiming a disk's subtype is lettered as no fixed drive and never asked.
// FUSE needs root (or a kernel that lets the test's user namespace mount it); elsewhere the
// cases say they were not run and why, and fail in CI.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "fs_test_support.h"
#include "platform/fs/drives/mount_entry.h"
#include "platform/fs/resolve/entry_type.h"
#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/testing.h"
#include "tests/support/row_label.h"
#include "tests/support/stalling_fuse.h"
#include "tests/support/test_namespaces.h"
#include "tests/support/without_openat2.h"

namespace {

struct StallCase {
  const char* label;        // row name
  bool        withOpenat2;  // false: in a child whose openat2 fails with ENOSYS
  bool        entryTypes;   // false: every entry listed as DT_UNKNOWN
  bool        statxIds;     // false: mount ids from /proc/self/fdinfo
};

TOLVANE_ROW_PRINTS_ITS_LABEL(StallCase)

std::string Names(const std::optional<std::vector<std::string>>& names) {
  if (!names) return "none";
  std::string text;
  for (const std::string& n : *names) text += (text.empty() ? "" : ",") + n;
  return text;
}

// Every file service once, on C: (holding the stalled mount) and on D: (the mount itself,
// typed remote), three times over; the outcomes as one text. The paths two steps below the
// mount point show that the component walk stops at the mount point, which is not a
// directory of the drive, and never looks up the next step in the stalled file system.
std::string TouchEverything() {
  std::ostringstream out;
  for (int round = 0; round < 3; ++round) {
    out << "mask " << GetLogicalDrives() << "; C " << GetDriveTypeA("C:\\") << "; D "
        << GetDriveTypeA("D:\\") << "; ";
    out << "C:\\ " << Names(ListSorted("C:\\*.*")) << "; ";
    out << "stalled " << Names(ListSorted("C:\\stalled\\*.*")) << "; ";
    out << "deep " << Names(ListSorted("C:\\stalled\\dir\\*.*")) << "; ";
    out << "D:\\ " << Names(ListSorted("D:\\*.*")) << "; ";
    WIN32_FIND_DATAA data;
    HANDLE listing = FindFirstFileA("C:\\*.*", &data);
    do {
      if (std::string(data.cFileName) == "stalled") out << "size " << LoadFindDataSize(&data) << "; ";
    } while (listing != INVALID_HANDLE_VALUE && FindNextFileA(listing, &data));
    if (listing != INVALID_HANDLE_VALUE) FindClose(listing);
    out << "delete " << DeleteFileA("C:\\stalled\\file") << DeleteFileA("C:\\stalled")
        << DeleteFileA("D:\\file") << DeleteFileA("C:\\stalled\\dir\\file") << "; ";
    out << "rmdir " << RemoveDirectoryA("C:\\stalled\\dir") << RemoveDirectoryA("C:\\stalled") << "; ";
    for (const char* path :
         {"C:\\stalled", "C:\\stalled\\file", "D:\\file", "C:\\stalled\\dir\\file"}) {
      HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                CREATE_ALWAYS, FILE_FLAG_WRITE_THROUGH, nullptr);
      out << "create " << (file == INVALID_HANDLE_VALUE ? "refused" : "opened") << "; ";
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    out << "\n";
  }
  return out.str();
}

class StalledMount : public testing::TestWithParam<StallCase> {
 protected:
  void TearDown() override {
    IgnoreEntryTypes(false);
    UseStatxMountId(true);
    InstallDriveTable(DriveTable{});
  }
  TempTree m_tree;  // drive C:, with the stalled mount at "stalled"
};

TEST_P(StalledMount, NoRequestReachesIt) {
  const StallCase& c = GetParam();
  m_tree.MakeFile("beside", "keep");
  m_tree.Make({"sub/"});
  m_tree.Make({"stalled/"});
  StallingFuse fuse(m_tree.Real("stalled"));
  TOLVANE_REQUIRE_ROOT(fuse.Mounted(), fuse.Why());
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_tree.Root()},
                                {'D', DRIVE_REMOTE, m_tree.Real("stalled")}}));
  IgnoreEntryTypes(!c.entryTypes);
  UseStatxMountId(c.statxIds);

  const std::string outcome = c.withOpenat2 ? TouchEverything() : RunWithoutOpenat2(TouchEverything);
  std::string round =
      "mask 12; C 3; D 4; C:\\ beside,stalled/,sub/; stalled none; deep none; D:\\ none; "
      "size 0; delete 0000; rmdir 00; create refused; create refused; create refused; "
      "create refused; \n";
  EXPECT_EQ(outcome, round + round + round);
  EXPECT_EQ(fuse.Requests(), std::vector<std::string>{});
  EXPECT_EQ(m_tree.Read("beside"), "keep");

  // the file system logs what does reach it: a plain stat of its root
  struct stat st;
  EXPECT_NE(::stat(m_tree.Real("stalled").c_str(), &st), 0);
  EXPECT_NE(fuse.Requests(), std::vector<std::string>{});
}

const StallCase kStallCases[] = {
    {"Openat2", true, true, true},
    {"WithoutOpenat2", false, true, true},
    {"Openat2NoEntryTypes", true, false, true},
    {"WithoutOpenat2NoEntryTypes", false, false, true},
    {"WithoutOpenat2FdInfoMountIds", false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Resolution, StalledMount, testing::ValuesIn(kStallCases),
                         RowLabel());

// --- a FUSE mount made by a user ----------------------------------------------------------

// The kernel's own line of /proc/self/mountinfo for the mount at `path`; "" when none.
std::string MountInfoLineAt(const std::string& path) {
  std::ifstream in("/proc/self/mountinfo");
  std::string found;
  for (std::string line; std::getline(in, line);) {
    const std::vector<MountEntry> one = ParseMountInfo(line);
    if (!one.empty() && one.front().mountPath == path) found = line + "\n";
  }
  return found;
}

// A stalled FUSE mount typed fuse.ntfs-3g and mounted for uid 65534 with allow_other, as
// fusermount3 mounts one for any user who asks: lettered from the kernel's own mountinfo line
// as not fixed, and no file service opens or stats its root.
TEST(UserFuseMount, ClaimingADiskSubtypeIsNoFixedDrive) {
  TempTree tree;
  tree.Make({"mnt/"});
  StallingFuse fuse(tree.Real("mnt"), 1000, "fuse.ntfs-3g", "user_id=65534,group_id=65534,allow_other");
  TOLVANE_REQUIRE_ROOT(fuse.Mounted(), fuse.Why());
  const std::string line = MountInfoLineAt(tree.Real("mnt"));
  ASSERT_NE(line.find(" - fuse.ntfs-3g "), std::string::npos) << line;

  const DriveTable table = DriveTable::FromMountInfo(line, nullptr);
  ASSERT_EQ(table.Drives().size(), 1u);
  EXPECT_EQ(table.Drives()[0].type, static_cast<UINT>(DRIVE_REMOTE));
  InstallDriveTable(table);
  EXPECT_EQ(GetDriveTypeA("C:\\"), static_cast<UINT>(DRIVE_REMOTE));
  EXPECT_EQ(ListSorted("C:\\*.*"), std::nullopt);
  EXPECT_EQ(DeleteFileA("C:\\file"), FALSE);
  InstallDriveTable(DriveTable{});
  EXPECT_EQ(fuse.Requests(), std::vector<std::string>{});
}

}  // namespace

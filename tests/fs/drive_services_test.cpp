// GetLogicalDrives and GetDriveTypeA over installed tables and the system table.
#include <gtest/gtest.h>

#include "fs_test_support.h"
#include "platform/fs/drives/system_drive_table.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/fs/resolve/testing.h"

namespace {

// Checks the drive queries, listings and deletes against drive tables laid over temp trees, then
// the sysfs lookup that tells a removable device. The table in force lives outside the fixture, so
// each fixture test installs its own before asking anything, and TearDown puts back an empty one.
// The last two tests need no drive table: they pass device numbers straight to the lookup.
class DriveServices : public testing::Test {
 protected:
  void TearDown() override { InstallDriveTable(DriveTable{}); }
  TempTree m_c, m_d;  // two drive roots
};

TEST_F(DriveServices, MaskAndTypesFollowTheInstalledTable) {
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_c.Root()}, {'D', DRIVE_REMOTE, m_d.Root()}}));
  // Bit 0 stands for A:, so C and D set bits 2 and 3 and the mask is 4 + 8 = 12.
  EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 3));

  struct Row {
    const char* root;  // the root text asked about
    UINT        type;  // the answer
  };
  // Only a letter, a colon and a backslash name a root, with the letter in either case. A missing
  // backslash, a longer path, an empty text or a letter without a drive gets DRIVE_NO_ROOT_DIR.
  const Row rows[] = {
      {"C:\\", DRIVE_FIXED},       {"c:\\", DRIVE_FIXED},      {"D:\\", DRIVE_REMOTE},
      {"E:\\", DRIVE_NO_ROOT_DIR}, {"C:", DRIVE_NO_ROOT_DIR},  {"C:\\x", DRIVE_NO_ROOT_DIR},
      {"", DRIVE_NO_ROOT_DIR},     {"?:\\", DRIVE_NO_ROOT_DIR},
  };
  for (const Row& row : rows) EXPECT_EQ(GetDriveTypeA(row.root), row.type) << row.root;
  EXPECT_EQ(GetDriveTypeA(nullptr), DRIVE_NO_ROOT_DIR);
}

TEST_F(DriveServices, EmptyTableHasNoDrives) {
  InstallDriveTable(DriveTable{});
  EXPECT_EQ(GetLogicalDrives(), 0u);
  EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_NO_ROOT_DIR);
}

TEST_F(DriveServices, RootThatIsGoneHasNoRootDir) {
  TempTree gone;
  // The drive is a directory below the temp tree's root, so it can be removed and made again while
  // the tree itself stays.
  const std::string root = gone.Real("drive");
  gone.Make({"drive/"});
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, root}}));
  EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_FIXED);
  ASSERT_EQ(::rmdir(root.c_str()), 0);
  // The table was not installed again, so this answer must come from looking at the disk at the
  // time of the call.
  EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_NO_ROOT_DIR);
  gone.Make({"drive/"});  // a new directory at the same place is the drive again
  gone.Make({"drive/new.txt"});
  EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_FIXED);
  EXPECT_EQ(ListSorted("C:\\*.*"), (std::vector<std::string>{"new.txt"}));
}

// If links were followed, C:\secret would reach secret through to-d and sub/secret through to-sub,
// and E:\secret would reach sub/secret through to-d. E: puts the link in the middle of the root
// path, C: at its end.
TEST_F(DriveServices, RootReachedThroughASymlinkIsNoDrive) {
  m_d.Make({"secret"});
  m_d.Make({"sub/"});
  m_d.Make({"sub/secret"});
  m_c.Symlink("to-d", m_d.Root());
  m_c.Symlink("to-sub", "to-d/sub");
  for (const bool openat2 : {true, false}) {
    UseOpenat2(openat2);
    for (const char* link : {"to-d", "to-sub"}) {
      InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_c.Real(link)},
                                    {'E', DRIVE_FIXED, m_c.Real(link) + "/sub"}}));
      EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_NO_ROOT_DIR) << link << " openat2=" << openat2;
      EXPECT_EQ(ListSorted("C:\\*.*"), std::nullopt) << link << " openat2=" << openat2;
      EXPECT_FALSE(DeleteFileA("C:\\secret")) << link << " openat2=" << openat2;
      EXPECT_FALSE(DeleteFileA("E:\\secret")) << link << " openat2=" << openat2;
    }
  }
  // The setting outlasts the test, so it is switched back on for the tests that follow.
  UseOpenat2(true);
  // A FALSE from DeleteFileA alone does not prove that nothing was deleted, so the files
  // themselves are checked.
  EXPECT_TRUE(m_d.Exists("secret"));
  EXPECT_TRUE(m_d.Exists("sub/secret"));
}

TEST_F(DriveServices, ReinstallingSwitchesTheRootsListed) {
  m_c.Make({"in-c"});
  m_d.Make({"in-d"});
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_c.Root()}}));
  EXPECT_EQ(ListSorted("C:\\*.*"), (std::vector<std::string>{"in-c"}));
  // The letter stays the same and only the root changes, so a root kept from the first table would
  // still list in-c.
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_d.Root()}}));
  EXPECT_EQ(ListSorted("C:\\*.*"), (std::vector<std::string>{"in-d"}));
}

TEST_F(DriveServices, SystemTableIsTheMountTable) {
  UseSystemDriveTable();
  const DWORD mask = GetLogicalDrives();
  EXPECT_EQ(mask, ReadSystemDriveTable().Mask());
  EXPECT_EQ(mask & 3u, 0u);  // never A: or B:
  // every root opens as the root of its own mount (only opened, never listed)
  const DriveTable system = ReadSystemDriveTable();
  for (const Drive& d : system.Drives()) {
    const char root[] = {d.letter, ':', '\\', '\0'};
    EXPECT_EQ(GetDriveTypeA(root), d.type) << root << " " << d.mountPath;
  }
  // An installed table takes the place of the system one, so the mask drops to 0 whatever is
  // mounted.
  InstallDriveTable(DriveTable{});
  EXPECT_EQ(GetLogicalDrives(), 0u);
}

// The answer is not always written at the device asked about. 8:17 is sdb1, which has no removable
// file here, so its parent sdb decides with 1. 254:1 is dm-1, built on dm-0, built on sdb1, and so
// removable too; 254:2 ends at sda, which says 0.
TEST(SystemRemovable, VolumesBuiltOnARemovableDiskAreRemovable) {
  // a sample sysfs: a USB stick sdb (its partition under LUKS, and LVM over that), an
  // internal disk sda under a mapped volume
  TempTree sys;
  for (const char* dir : {"devices", "devices/usb", "devices/usb/block", "devices/usb/block/sdb",
                          "devices/usb/block/sdb/sdb1", "devices/pci", "devices/pci/block",
                          "devices/pci/block/sda", "devices/pci/block/sda/sda1",
                          "devices/virtual", "devices/virtual/block"})
    sys.Make({std::string(dir) + "/"});
  sys.MakeFile("devices/usb/block/sdb/removable", "1\n");
  sys.MakeFile("devices/usb/block/sdb/sdb1/partition", "1\n");
  sys.MakeFile("devices/pci/block/sda/removable", "0\n");
  sys.MakeFile("devices/pci/block/sda/sda1/partition", "1\n");
  const struct {
    const char* name;   // the mapped volume
    // The path starts in the slaves directory: from devices/virtual/block/dm-0/slaves, four steps
    // up reach devices.
    const char* slave;  // what it is built on, from its slaves directory
  } volumes[] = {{"dm-0", "../../../../usb/block/sdb/sdb1"}, {"dm-1", "../../dm-0"},
                 {"dm-2", "../../../../pci/block/sda/sda1"}};
  for (const auto& v : volumes) {
    const std::string dir = std::string("devices/virtual/block/") + v.name;
    sys.Make({dir + "/"});
    sys.Make({dir + "/slaves/"});
    // Every mapped volume says 0 about itself, even those built on the stick, so reading this file
    // alone would give the wrong answer for dm-0 and dm-1.
    sys.MakeFile(dir + "/removable", "0\n");
    const std::string slave = v.slave;
    // The link is named after the last part of its target: "../../dm-0" becomes slaves/dm-0.
    sys.Symlink(dir + "/slaves/" + slave.substr(slave.rfind('/') + 1), slave);
  }
  sys.Make({"dev/"});
  sys.Make({"dev/block/"});
  const struct {
    const char* number;  // major:minor
    const char* device;  // its directory below devices/
    bool        removable;
  } rows[] = {{"8:16", "usb/block/sdb", true},       {"8:17", "usb/block/sdb/sdb1", true},
              {"8:0", "pci/block/sda", false},       {"8:1", "pci/block/sda/sda1", false},
              {"254:0", "virtual/block/dm-0", true}, {"254:1", "virtual/block/dm-1", true},
              {"254:2", "virtual/block/dm-2", false}};
  for (const auto& row : rows)
    sys.Symlink(std::string("dev/block/") + row.number, std::string("../../devices/") + row.device);
  for (const auto& row : rows)
    EXPECT_EQ(IsDeviceRemovableIn(sys.Root(), row.number), row.removable) << row.number;
  EXPECT_FALSE(IsDeviceRemovableIn(sys.Root(), "9:9"));  // no such device
}

TEST(SystemRemovable, RejectsTextsThatAreNoDeviceNumber) {
  for (const char* text : {"", ":", "8:", ":1", "8:1/../../x", "a:b", "8:1:2"})
    EXPECT_FALSE(IsSystemDeviceRemovable(text)) << text;
}

}  // namespace

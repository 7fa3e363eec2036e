// GetLogicalDrives and GetDriveTypeA over installed tables and the system table.
#include <gtest/gtest.h>

#include "fs_test_support.h"
#include "platform/fs/system_drive_table.h"

namespace {

class DriveServices : public testing::Test {
 protected:
  void TearDown() override { InstallDriveTable(DriveTable{}); }
  TempTree c, d;  // two drive roots
};

TEST_F(DriveServices, MaskAndTypesFollowTheInstalledTable) {
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, c.Root()}, {'D', DRIVE_REMOTE, d.Root()}}));
  EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 3));

  struct Row {
    const char* root;  // the root text asked about
    UINT        type;  // the answer
  };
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
  const std::string root = gone.Path("drive");
  gone.MakeDir("drive");
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, root}}));
  EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_FIXED);
  ASSERT_EQ(::rmdir(root.c_str()), 0);
  EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_NO_ROOT_DIR);
  gone.MakeDir("drive");  // a new directory at the same place is the drive again
  gone.MakeFile("drive/new.txt");
  EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_FIXED);
  EXPECT_EQ(ListSorted("C:\\*.*"), (std::vector<std::string>{"new.txt"}));
}

TEST_F(DriveServices, ReinstallingSwitchesTheRootsListed) {
  c.MakeFile("in-c");
  d.MakeFile("in-d");
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, c.Root()}}));
  EXPECT_EQ(ListSorted("C:\\*.*"), (std::vector<std::string>{"in-c"}));
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, d.Root()}}));
  EXPECT_EQ(ListSorted("C:\\*.*"), (std::vector<std::string>{"in-d"}));
}

TEST_F(DriveServices, SystemTableIsTheMountTable) {
  UseSystemDriveTable();
  const DWORD mask = GetLogicalDrives();
  EXPECT_EQ(mask, ReadSystemDriveTable().Mask());
  EXPECT_EQ(mask & 3u, 0u);  // never A: or B:
  InstallDriveTable(DriveTable{});
  EXPECT_EQ(GetLogicalDrives(), 0u);
}

TEST(SystemRemovable, RejectsTextsThatAreNoDeviceNumber) {
  for (const char* text : {"", ":", "8:", ":1", "8:1/../../x", "a:b", "8:1:2"})
    EXPECT_FALSE(IsSystemDeviceRemovable(text)) << text;
}

}  // namespace

// Test entry for suites that touch the file-system layer. Before any test runs it installs
// an empty drive table, so a test that forgets its fixture sees no drives at all instead of
// the machine's real ones.
#include <gtest/gtest.h>

#include "platform/fs/drive_table.h"

int main(int argc, char** argv) {
  InstallDriveTable(DriveTable{});
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

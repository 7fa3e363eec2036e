// Test entry for suites that touch the file-system layer. Before any test runs it enters
// the test namespaces (test_namespaces.h: fixture mounts stay inside the process, and an
// unprivileged run gets them through a user namespace) and installs an empty drive table,
// so a test that forgets its fixture sees no drives at all instead of the machine's real ones.
#include <gtest/gtest.h>

#include "platform/fs/drives/drive_table.h"
#include "platform/fs/resolve/testing.h"
#include "tests/support/test_namespaces.h"

int main(int argc, char** argv) {
  EnterTestNamespaces();
  InstallDriveTable(DriveTable{});
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

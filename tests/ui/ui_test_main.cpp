// Test entry for the program's suite: an empty drive table before anything else, so no
// test ever sees the machine's drives; then one QApplication (offscreen under ctest), the
// program's application object named after this executable, and GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/fs/drives/drive_table.h"
#include "platform/fs/resolve/testing.h"
#include "platform/gui/app/win_app.h"
#include "ui/tolvane_app.h"

CTolvaneApp theApp;          // the one application object, as in the program
const char* g_argv0 = "";   // this executable as started

int main(int argc, char** argv) {
  InstallDriveTable(DriveTable{});
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  g_argv0 = argv[0];
  AfxWinInit(argv[0]);
  return RUN_ALL_TESTS();
}

// Test entry for the controls suite: one QApplication for every test (offscreen under
// ctest), then GoogleTest. Listing the tests needs no display, so it makes none.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

// The window layer's test program: one QApplication (offscreen under ctest), the one
// application object, started under the test executable's own name.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/gui/app/win_app.h"

namespace {

// The application object of the tests: the help command routed as the program does.
class CTestApp : public CWinApp {
 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)  // F1 in any dialog
END_MESSAGE_MAP()

CTestApp theApp;

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // discovery: no display
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  AfxWinInit(argv[0]);
  return RUN_ALL_TESTS();
}

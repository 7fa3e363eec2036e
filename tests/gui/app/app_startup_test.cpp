// Start-up naming: the application name and help path from the executable as started,
// and the caption rule of boxes shown without a caption.
#include <gtest/gtest.h>

#include <QDir>

#include "gui_fixture.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/dialog/message_box.h"

namespace {

class AppStartupTest : public GuiTest {
 protected:
  void TearDown() override {
    AfxWinInit(m_started.c_str());  // back to the test executable's own name
    GuiTest::TearDown();
  }

 private:
  std::string m_started = std::string(QDir::currentPath().toStdString()) + "/gui_tests";
};

// One executable name and what start-up derives from it.
struct NameRow {
  const char* argv0;     // as started
  const char* appName;   // base name without directory and extension
  std::string helpPath;  // full path, extension replaced by ".HLP"
};

TEST_F(AppStartupTest, CaptionlessBoxesCarryTheNameAsStarted) {
  std::string cwd = QDir::currentPath().toStdString();
  const NameRow rows[] = {
      {"/opt/tools/Tolvane", "Tolvane", "/opt/tools/Tolvane.HLP"},
      {"./Finder.EXE", "Finder", cwd + "/Finder.HLP"},
      {"/opt/x.y/Sweep.bin", "Sweep", "/opt/x.y/Sweep.HLP"},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(row.argv0);
    ASSERT_TRUE(AfxWinInit(row.argv0));
    CWinApp* app = AfxGetApp();
    EXPECT_STREQ(app->m_pszAppName, row.appName);
    EXPECT_STREQ(app->m_pszExeName, row.appName);
    EXPECT_EQ(std::string(app->m_pszHelpFilePath), row.helpPath);
    m_boxAnswers = {IDOK};
    AfxMessageBox("Searching Finished");
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.back().caption, row.appName);
    m_boxAnswers = {IDOK};
    MessageBox(nullptr, "Deleting", "Confirm", MB_OK);
    EXPECT_EQ(m_boxes.back().caption, "Confirm") << "a given caption wins";
  }
}

}  // namespace

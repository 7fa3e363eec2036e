// The application around the main dialog: start-up, the system menu and the About box,
// the help command, the minimised window's icon and the caption of captionless boxes.
#include <QTest>
#include <QWidget>

#include "platform/fs/base/file_services.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/dialog/message_box.h"
#include "platform/gui/resources/icon.h"
#include "platform/gui/window/menu.h"
#include "res/resource_ids.h"
#include "ui/minimized_icon.h"
#include "ui/tolvane_app.h"
#include "ui_fixture.h"

extern CTolvaneApp theApp;
extern const char* g_argv0;

namespace {

using SystemMenu = MainDialogTest;

TEST_F(SystemMenu, EndsWithASeparatorAndTheAboutEntryAndTheWindowHasTheIcon) {
  Run([&] {
    CMenu* menu = m_dlg->GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    const std::vector<MenuItem>& items = menu->Items();
    ASSERT_GE(items.size(), 2u);
    EXPECT_TRUE(items[items.size() - 2].flags & MF_SEPARATOR);
    EXPECT_EQ(items.back().id, IDM_ABOUTBOX);
    EXPECT_EQ(items.back().text, "&About Tolvane...");
    HICON icon = LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(m_dlg->m_hIcon, icon);
    EXPECT_EQ(m_dlg->GetIcon(TRUE), icon);
    EXPECT_EQ(m_dlg->GetIcon(FALSE), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(m_dlg->SendMessage(WM_QUERYDRAGICON)), icon);
  });
}

// Commands 0x0010 to 0x001F open the About box (the low four bits are the platform's);
// neighbours do not.
TEST_F(SystemMenu, CommandsWithTheAboutIdInTheirHighBitsOpenTheAboutBox) {
  std::vector<UINT> opened;
  UINT sending = 0;
  m_onDialog = [&](const ModalRequest& request) {
    EXPECT_EQ(request.templateId, IDD_ABOUTBOX);
    opened.push_back(sending);
    return IDOK;
  };
  Run([&] {
    for (UINT id = 0x0000; id <= 0x002F; ++id) {
      sending = id;
      m_dlg->SendMessage(WM_SYSCOMMAND, id, 0);
    }
    EXPECT_TRUE(m_dlg->IsModalLoopRunning());
  });
  std::vector<UINT> expected;
  for (UINT id = 0x0010; id <= 0x001F; ++id) expected.push_back(id);
  EXPECT_EQ(opened, expected);
}

TEST_F(SystemMenu, CloseCommandBecomesACloseRequest) {
  INT_PTR result = Run([&] { m_dlg->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(m_dlg->m_bCancel, 1);
  EXPECT_TRUE(m_boxes.empty());
}

TEST_F(SystemMenu, AboutBoxEndsWithEscapeAndWithEnter) {
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    int ended = 0;
    m_onDialog = [&](const ModalRequest& request) {
      CDialog* about = static_cast<CDialog*>(CWnd::FromHandle(request.window));
      QTest::keyClick(WidgetOf(::GetFocus()), Qt::Key(key));
      ended += !about->IsModalLoopRunning();
      return 0;
    };
    m_dlg = std::make_unique<CTolvaneDlg>();
    Run([&] { m_dlg->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0); });
    EXPECT_EQ(ended, 1) << "key " << key;
  }
}

// ---- the application

using Application = MainDialogTest;

TEST_F(Application, InitInstanceRunsTheDialogAsTheMainWindowAndReturnsFalse) {
  HWND seen = nullptr;
  m_onDialog = [&](const ModalRequest& request) {
    EXPECT_EQ(request.templateId, IDD_TOLVANE_DIALOG);
    CWnd* main = AfxGetMainWnd();
    EXPECT_NE(main, nullptr);
    if (main) {
      EXPECT_EQ(main->m_hWnd, request.window);
    }
    seen = request.window;
    return IDCANCEL;
  };
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_NE(seen, nullptr);
  EXPECT_FALSE(::IsWindow(seen));
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(Application, F1AsksForTheMainDialogsTopicInTheExecutablesHelpFile) {
  Run([&] {
    QTest::keyClick(WidgetOf(::GetFocus()), Qt::Key_F1);
  });
  const HelpRequest* help = theApp.LastHelpRequest();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->data, 0x20000u + IDD_TOLVANE_DIALOG);
  std::string file = help->helpFile.Bytes();
  EXPECT_EQ(file.substr(file.find_last_of('/') + 1), "ui_tests.HLP");
}

// Boxes without a caption carry the executable's base name as it was started.
TEST_F(Application, CaptionlessBoxesCarryTheNameTheExecutableWasStartedAs) {
  for (const char* started : {"/opt/tools/Renamed.EXE", "./Other", "ui_tests"}) {
    theApp.SetStartupName(started);
    m_boxes.clear();
    m_dlg = std::make_unique<CTolvaneDlg>();
    Run([&] { Click(IDC_SEARCH); });  // empty name: the refusal
    ASSERT_EQ(m_boxes.size(), 1u);
    std::string expected = started[0] == '/' ? "Renamed" : started[0] == '.' ? "Other" : "ui_tests";
    EXPECT_EQ(m_boxes[0].caption, expected) << started;
  }
  theApp.SetStartupName(g_argv0);
}

// ---- the minimised window

struct IconCase {
  int client;    // client width or height
  int icon;      // icon width or height
  int expected;  // offset of the icon
};

TEST(MinimizedIcon, CentresByTruncatingDivision) {
  const IconCase cases[] = {
      {36, 32, 2}, {33, 32, 1}, {30, 32, 0},   // the cases a user sees
      {32, 32, 0}, {31, 32, 0}, {28, 32, -1},  // smaller than the icon: toward zero, not down
  };
  for (const IconCase& c : cases) {
    EXPECT_EQ(CentredIconOffset(c.client, c.icon), c.expected) << c.client << " / " << c.icon;
  }
}

}  // namespace

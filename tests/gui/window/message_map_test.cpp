// Message maps: dispatch by message, id and code, chaining to the base class's map,
// notification routing from a control to its parent, reflection to the control, and the
// platform defaults behind Default().
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include <QWidget>

#include "platform/gui/base/draw_item_struct.h"
#include "platform/gui/base/win_messages.h"
#include "platform/gui/window/window_handle.h"
#include "test_dialog.h"

namespace {

using Log = std::vector<std::string>;

// A button member that takes owner-draw requests reflected from its parent.
class CDrawingButton : public CButton {
 public:
  int m_drawn = 0;         // DrawItem-style requests taken
  UINT m_lastItem = 0;     // the item of the last one
  int m_commandsSeen = 0;  // WM_COMMAND offered back to it

  BOOL OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) override {
    if (message == WM_COMMAND) ++m_commandsSeen;
    if (message != WM_DRAWITEM) return FALSE;
    ++m_drawn;
    m_lastItem = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemID;
    *result = TRUE;
    return TRUE;
  }
};

class MessageMapTest : public GuiTest {};

// One command sent to the dialog, and the handlers it must reach.
struct CommandRow {
  const char* name;  // what the row shows
  int id;            // the control id
  Log expected;      // log entries after "init"
};

TEST_F(MessageMapTest, CommandsReachTheNearestEntryInTheChain) {
  const CommandRow rows[] = {
      {"derived entry", IDC_GO, {"go", "go-end"}},
      {"derived hides base", IDC_CHECK, {"check"}},
      {"base entry through chain", IDC_BASEONLY, {"base-only"}},
      {"no entry anywhere", IDC_COUNT, {}},
  };
  for (const CommandRow& row : rows) {
    SCOPED_TRACE(row.name);
    CTestDlg dlg;
    RunModal(dlg, [&] {
      dlg.m_log.clear();
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(row.id), BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(dlg.m_hWnd, row.id)));
      EXPECT_EQ(dlg.m_log, row.expected);
    });
  }
}

TEST_F(MessageMapTest, RealClickBecomesBnClickedAtTheParent) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    dlg.m_log.clear();
    PostClick(Item(dlg, IDC_BASEONLY));
    PostClick(Item(dlg, IDC_DISABLED));  // disabled: no click
    DrainPending();
    EXPECT_EQ(dlg.m_log, Log{"base-only"});
  });
}

TEST_F(MessageMapTest, NotifyGoesToTheParentsMapByCodeAndId) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    HWND status = GetDlgItem(dlg.m_hWnd, IDC_STATUS);
    NMHDR header{status, UINT_PTR(IDC_STATUS), kTestNotifyCode};
    LRESULT bound = dlg.SendMessage(WM_NOTIFY, IDC_STATUS, reinterpret_cast<LPARAM>(&header));
    NMHDR otherCode{status, UINT_PTR(IDC_STATUS), kTestNotifyCode + 1};
    LRESULT unbound = dlg.SendMessage(WM_NOTIFY, IDC_STATUS, reinterpret_cast<LPARAM>(&otherCode));
    NMHDR otherId{status, UINT_PTR(IDC_NAME), kTestNotifyCode};
    dlg.SendMessage(WM_NOTIFY, IDC_NAME, reinterpret_cast<LPARAM>(&otherId));
    EXPECT_EQ(bound, 42);
    EXPECT_EQ(unbound, 0);
    EXPECT_EQ(dlg.m_notifyCodes, std::vector<UINT>{kTestNotifyCode});
  });
}

TEST_F(MessageMapTest, OwnerDrawRequestIsReflectedToTheControlObject) {
  CTestDlg dlg;
  CDrawingButton button;
  RunModal(dlg, [&] {
    ASSERT_TRUE(button.SubclassDlgItem(IDC_BASEONLY, &dlg));
    EXPECT_EQ(CWnd::FromHandle(button.m_hWnd), &button);
    DRAWITEMSTRUCT request{ODT_BUTTON, UINT(IDC_BASEONLY), 3, ODA_DRAWENTIRE, 0,
                           button.m_hWnd, nullptr, {0, 0, 10, 10}, 0};
    LRESULT result = dlg.SendMessage(WM_DRAWITEM, IDC_BASEONLY, reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(button.m_drawn, 1);
    EXPECT_EQ(button.m_lastItem, 3u);
    // a click is offered to the control first, then reaches the parent's map
    dlg.m_log.clear();
    button.Click();
    EXPECT_EQ(button.m_commandsSeen, 1);
    EXPECT_EQ(dlg.m_log, Log{"base-only"});
  });
  EXPECT_EQ(button.m_hWnd, nullptr) << "destroying the window unbinds its object";
}

TEST_F(MessageMapTest, DefaultCarriesOutThePlatformDefaults) {
  // close request -> OnClose -> Default -> cancel command -> dialog ends
  CTestDlg closing;
  EXPECT_EQ(RunModal(closing, [&] { closing.SendMessage(WM_CLOSE); }), IDCANCEL);
  EXPECT_EQ(closing.m_log.back(), "close");
  // system-menu Close -> OnSysCommand -> Default -> WM_CLOSE -> OnClose
  CTestDlg viaMenu;
  EXPECT_EQ(RunModal(viaMenu, [&] { viaMenu.SendMessage(WM_SYSCOMMAND, SC_CLOSE); }), IDCANCEL);
  EXPECT_EQ(viaMenu.m_sysCommands, std::vector<UINT>{SC_CLOSE});
  EXPECT_EQ(viaMenu.m_log.back(), "close");
  // texts through WM_SETTEXT / WM_GETTEXT, painting does nothing harmful
  CTestDlg texts;
  RunModal(texts, [&] {
    texts.SetWindowText("Renamed");
    CString title;
    texts.GetWindowText(title);
    EXPECT_EQ(title, "Renamed");
    EXPECT_EQ(texts.GetWidget()->windowTitle().toStdString(), "Renamed");
    EXPECT_EQ(texts.SendMessage(WM_QUERYDRAGICON), 0);
    texts.UpdateWindow();
  });
}

}  // namespace

// The system menu: standard items, appended items after them, opening with Alt+Space and
// a right click on the background, and choosing an item.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QWidget>

#include "gui_fixture.h"
#include "platform/gui/window/menu.h"
#include "test_dialog.h"

namespace {

// Opens a CTestDlg with RunModal and, from inside the callback, edits its system menu or opens it
// by mouse or keyboard. m_onMenu plays the user: it receives the ModalRequest when a menu opens,
// and the id it returns is the item chosen. The resulting command lands in m_sysCommands, which is
// compared as a whole vector, so an extra command fails a test just as a missing one does. The
// handler has to be set before the gesture that opens the menu.
class SystemMenuTest : public GuiTest {};

// Separators are kept, as id 0, so one comparison covers the items, their order and the dividing
// lines.
std::vector<UINT> Ids(const CMenu& menu) {
  std::vector<UINT> ids;
  for (const MenuItem& item : menu.Items()) ids.push_back(item.id);
  return ids;
}

// Sends a right click's context-menu event to the dialog at a point of its client area.
void RightClick(QWidget* target, QPoint at) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  // sendEvent delivers before it returns, so a caller can read m_sysCommands on the next line.
  QCoreApplication::sendEvent(target, &event);
}

TEST_F(SystemMenuTest, AppendedItemsFollowTheStandardOnes) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Ids(*menu), (std::vector<UINT>{SC_MOVE, 0, SC_CLOSE}));
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, IDM_TEST_COMMAND, "&About Test...");
    EXPECT_EQ(dlg.GetSystemMenu(FALSE), menu) << "the menu in use, not a copy";
    EXPECT_EQ(Ids(*menu), (std::vector<UINT>{SC_MOVE, 0, SC_CLOSE, 0, IDM_TEST_COMMAND}));
    EXPECT_EQ(menu->Items().back().text, "&About Test...");
    EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr);
    // Read through the pointer taken before the reset: the standard items come back in the same
    // menu object.
    EXPECT_EQ(Ids(*menu), (std::vector<UINT>{SC_MOVE, 0, SC_CLOSE})) << "reset to standard";
  });
}

TEST_F(SystemMenuTest, RightClickOnTheBackgroundOpensItAndAChoiceIsASysCommand) {
  CTestDlg dlg;
  std::vector<UINT> offered;
  m_onMenu = [&](const ModalRequest& request) {
    offered = request.itemIds;
    return int(IDM_TEST_COMMAND);
  };
  RunModal(dlg, [&] {
    dlg.GetSystemMenu(FALSE)->AppendMenu(MF_STRING, IDM_TEST_COMMAND, "&About Test...");
    RightClick(dlg.GetWidget(), QPoint(2, dlg.GetWidget()->height() - 2));  // background
    // Had this click opened the menu too, m_onMenu would have chosen again and m_sysCommands would
    // hold two entries.
    RightClick(Item(dlg, IDC_GO), QPoint(3, 3));                            // a button: no
  });
  EXPECT_EQ(offered, (std::vector<UINT>{SC_MOVE, 0, SC_CLOSE, IDM_TEST_COMMAND}));
  EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{IDM_TEST_COMMAND});
}

TEST_F(SystemMenuTest, AltSpaceOpensItAndCloseReachesTheCloseRequest) {
  CTestDlg dlg;
  int menus = 0;
  m_onMenu = [&](const ModalRequest&) {
    ++menus;
    return int(SC_CLOSE);
  };
  INT_PTR result = RunModal(dlg, [&] { Key(Qt::Key_Space, Qt::AltModifier); });
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{SC_CLOSE});
  EXPECT_EQ(dlg.m_log.back(), "close");
}

TEST_F(SystemMenuTest, AGreyedItemCannotBeChosenAndEnablingItAgainRestoresIt) {
  struct Case {
    const char* name;
    UINT enable;     // the state given to Move
    UINT before;     // what EnableMenuItem answers: the state Move had
    bool chosen;     // choosing Move sends it
  };
  const Case cases[] = {
      {"greyed", MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, false},
      {"enabled again", MF_BYCOMMAND | MF_ENABLED, MF_GRAYED, true},
  };
  CTestDlg dlg;
  // Answers Move even while it is greyed, so an empty m_sysCommands shows that the item's state
  // blocked the choice.
  m_onMenu = [](const ModalRequest&) { return int(SC_MOVE); };
  RunModal(dlg, [&] {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    // IDM_TEST_COMMAND is not appended in this test; an id the menu lacks is answered with -1.
    EXPECT_EQ(menu->EnableMenuItem(IDM_TEST_COMMAND, MF_BYCOMMAND | MF_GRAYED), UINT(-1));
    // The cases share one dialog and depend on their order: the state set by the first is the
    // `before` of the second.
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      dlg.m_sysCommands.clear();
      EXPECT_EQ(menu->EnableMenuItem(SC_MOVE, k.enable), k.before);
      RightClick(dlg.GetWidget(), QPoint(2, dlg.GetWidget()->height() - 2));  // background
      EXPECT_EQ(dlg.m_sysCommands, k.chosen ? std::vector<UINT>{SC_MOVE} : std::vector<UINT>{});
    }
  });
}

TEST_F(SystemMenuTest, DismissedMenuSendsNothing) {
  CTestDlg dlg;
  // An answer of 0 is a menu closed without a choice.
  m_onMenu = [](const ModalRequest&) { return 0; };
  RunModal(dlg, [&] { Key(Qt::Key_Space, Qt::AltModifier); });
  EXPECT_TRUE(dlg.m_sysCommands.empty());
}

}  // namespace

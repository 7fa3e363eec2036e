// Getting a row out of the results list: Ctrl+C, the row menu's three entries (Copy Linux
// Path on rows of two drives, read back through bash), the keys that open the focused
// control's menu or else the system menu, arrows and Enter in those menus, and moving the
// window with the keyboard after the system menu's Move.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/fs/base/file_services.h"
#include "platform/gui/base/win_messages.h"
#include "platform/gui/window/keyboard_move.h"
#include "platform/gui/window/window_handle.h"
#include "res/resource_ids.h"
#include "results/result_row_menu.h"
#include "temp_drive.h"
#include "tests/support/pasted_into_bash.h"
#include "ui_fixture.h"

namespace {

constexpr char kUntouched[] = "clipboard before";  // what the clipboard held before
const std::vector<std::string> kRowMenuTexts = {"Copy &Path", "Copy &Row", "Copy &Linux Path"};

std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

// A sweep that leaves two rows: C:\Plan.txt deleted (row 1) and C:\Work\Plan.txt failed,
// its file gone before the delete (row 0, the top).
class RowCopy : public MainDialogTest {
 protected:
  void SetUp() override {
    MainDialogTest::SetUp();
    m_drive.Make({"Plan.txt", "Work/Plan.txt"});
    UseDrives({{'C', DRIVE_FIXED, m_drive.Root()}});
    m_answerConfirm = [this](const std::string& path) {
      if (path == "C:\\Work\\Plan.txt") ::unlink(m_drive.Real("Work/Plan.txt").c_str());
      return IDYES;
    };
    QGuiApplication::clipboard()->setText(kUntouched);
  }

  // Sweeps, then checks the rows are the two expected ones.
  void Sweep() {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"C:\\Work\\Plan.txt| - I/O error; not deleted|0",
                                                "C:\\Plan.txt| - deleted|1"}));
    Activate();
  }
  // The user comes back to the window (after a box or a menu).
  void Activate() {
    QWidget* window = WidgetOf(m_dlg->m_hWnd);
    window->activateWindow();
    QApplication::setActiveWindow(window);
  }
  QPoint RowCentre(int row) {
    RECT r{};
    m_dlg->m_ctlResults.GetItemRect(row, &r, LVIR_BOUNDS);
    return QPoint(20, int(r.top + r.bottom) / 2 + 1);
  }
  void SelectRow(int row) {
    QTest::mouseClick(Widget(IDC_RESULTS), Qt::LeftButton, Qt::NoModifier, RowCentre(row));
    ASSERT_EQ(m_dlg->m_ctlResults.GetNextItem(-1, LVNI_SELECTED), row);
  }
  void RightClickRow(int row) {
    QWidget* list = Widget(IDC_RESULTS);
    const QPoint at = RowCentre(row);
    QTest::mousePress(list, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->mapToGlobal(at));
    QApplication::sendEvent(list, &event);
    QTest::mouseRelease(list, Qt::RightButton, Qt::NoModifier, at);
  }

  TempDrive m_drive;  // drive C:
};

// The texts of a menu request, '&' markers and all.
std::vector<std::string> Texts(const ModalRequest& request) {
  std::vector<std::string> texts;
  for (const CString& t : request.itemTexts) texts.push_back(t.Bytes());
  return texts;
}

// A row menu item as shown: its text and whether it can be chosen.
struct MenuItemState {
  std::string text;
  bool enabled;
  bool operator==(const MenuItemState& o) const { return text == o.text && enabled == o.enabled; }
};
void PrintTo(const MenuItemState& item, std::ostream* os) {
  *os << item.text << (item.enabled ? "" : " (greyed)");
}

bool IsSystemMenu(const ModalRequest& request) {
  return !request.itemIds.empty() && request.itemIds.front() == SC_MOVE;
}

// ---- Ctrl+C

TEST_F(RowCopy, CtrlCCopiesTheSelectedRowAsPathTabOutcome) {
  struct Case {
    const char* name;   // what is selected
    int row;            // the row clicked, -1 for none
    const char* copied; // the clipboard afterwards
  };
  const Case cases[] = {
      {"failed row", 0, "C:\\Work\\Plan.txt\t - I/O error; not deleted"},
      {"deleted row", 1, "C:\\Plan.txt\t - deleted"},
      {"no row", -1, kUntouched},
  };
  Run([&] {
    Sweep();
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      QGuiApplication::clipboard()->setText(kUntouched);
      if (k.row >= 0) {
        SelectRow(k.row);
      } else {
        m_dlg->m_ctlResults.SetItemState(-1, 0, LVIS_SELECTED);
        ::SetFocus(::GetDlgItem(m_dlg->m_hWnd, IDC_RESULTS));
      }
      QTest::keyClick(Widget(IDC_RESULTS), Qt::Key_C, Qt::ControlModifier);
      EXPECT_EQ(Clipboard(), k.copied);
    }
    // nothing else of the list changed
    EXPECT_EQ(m_dlg->m_ctlResults.GetItemCount(), 2);
  });
}

// ---- the row menu

TEST_F(RowCopy, EachRowMenuEntryCopiesExactlyItsTexts) {
  struct Case {
    const char* name;   // the entry chosen
    UINT id;            // its command, 0 for closing the menu
    int row;            // the row right-clicked
    const char* copied; // the clipboard afterwards
  };
  const Case cases[] = {
      {"Copy Path, failed row", ID_COPY_PATH, 0, "C:\\Work\\Plan.txt"},
      {"Copy Row, failed row", ID_COPY_ROW, 0, "C:\\Work\\Plan.txt\t - I/O error; not deleted"},
      {"Copy Path, deleted row", ID_COPY_PATH, 1, "C:\\Plan.txt"},
      {"Copy Row, deleted row", ID_COPY_ROW, 1, "C:\\Plan.txt\t - deleted"},
      {"closed", 0, 1, kUntouched},
  };
  Run([&] {
    Sweep();
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      QGuiApplication::clipboard()->setText(kUntouched);
      std::vector<std::vector<std::string>> menus;
      m_onMenu = [&](const ModalRequest& request) {
        menus.push_back(Texts(request));
        return int(k.id);
      };
      RightClickRow(k.row);
      m_onMenu = nullptr;
      ASSERT_EQ(menus.size(), 1u);
      EXPECT_EQ(menus[0], kRowMenuTexts);
      EXPECT_EQ(m_dlg->m_ctlResults.GetNextItem(-1, LVNI_SELECTED), k.row);
      EXPECT_EQ(Clipboard(), k.copied);
    }
    EXPECT_EQ(m_dlg->m_ctlResults.GetItemCount(), 2);
  });
}

TEST_F(RowCopy, ARightClickBelowTheRowsOpensNoMenu) {
  Run([&] {
    Sweep();
    int menus = 0;
    m_onMenu = [&](const ModalRequest&) { return ++menus, 0; };
    QWidget* list = Widget(IDC_RESULTS);
    const QPoint below(20, list->height() - 4);
    QTest::mousePress(list, Qt::RightButton, Qt::NoModifier, below);
    QContextMenuEvent event(QContextMenuEvent::Mouse, below, list->mapToGlobal(below));
    QApplication::sendEvent(list, &event);
    m_onMenu = nullptr;
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(Clipboard(), kUntouched);
  });
}

// ---- Copy Linux Path

// A sweep over two drives, C: and D: (temp directories, D: as a second mount), whose four
// matches all get deleted: one in C:'s root, one on D:, one below a folder whose name is
// not UTF-8, one below a folder with a quote and a space.
class LinuxPathCopy : public RowCopy {
 protected:
  void SetUp() override {
    MainDialogTest::SetUp();
    m_drive.Make({"Plan.txt", "Caf\xe9/Plan.txt", "Ann's notes/Plan.txt"});
    m_second.Make({"photos/Plan.txt"});
    UseDrives({{'C', DRIVE_FIXED, m_drive.Root()}, {'D', DRIVE_FIXED, m_second.Root()}});
    m_answerConfirm = [](const std::string&) { return IDYES; };
    QGuiApplication::clipboard()->setText(kUntouched);
  }
  int RowOf(const std::string& drivePath) {
    CListCtrl& list = m_dlg->m_ctlResults;
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetItemText(i, 0).Bytes() == drivePath) return i;
    return -1;
  }
  // Right-clicks the row and chooses `id`; returns the menu's items as offered.
  std::vector<MenuItemState> ChooseOnRow(int row, UINT id) {
    std::vector<MenuItemState> offered;
    m_onMenu = [&](const ModalRequest&) {
      if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* action : menu->actions())
          offered.push_back({action->text().toStdString(), action->isEnabled()});
      return int(id);
    };
    RightClickRow(row);
    m_onMenu = nullptr;
    return offered;
  }

  TempDrive m_second;  // drive D:
};

TEST_F(LinuxPathCopy, EachRowGivesItsFilesLinuxPathShellQuoted) {
  struct Case {
    const char* name;
    const char* drivePath;  // the row
    bool onSecond;          // below D:'s mount path, else C:'s
    const char* relative;   // the file below that mount path
    const char* before;     // the clipboard text: this, the mount path, then `after`
    const char* after;
    const char* copyPath;   // what Copy Path gives, as it always has
  };
  const Case cases[] = {
      {"root of the first drive", "C:\\Plan.txt", false, "Plan.txt", "", "/Plan.txt",
       "C:\\Plan.txt"},
      {"second drive", "D:\\photos\\Plan.txt", true, "photos/Plan.txt", "", "/photos/Plan.txt",
       "D:\\photos\\Plan.txt"},
      {"folder not UTF-8", "C:\\Caf\xe9\\Plan.txt", false, "Caf\xe9/Plan.txt", "'",
       "/Caf'$'\\351''/Plan.txt'", "C:\\Caf\xef\xbf\xbd\\Plan.txt"},
      {"folder with a quote and a space", "C:\\Ann's notes\\Plan.txt", false,
       "Ann's notes/Plan.txt", "\"", "/Ann's notes/Plan.txt\"", "C:\\Ann's notes\\Plan.txt"},
  };
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    ASSERT_EQ(m_dlg->m_ctlResults.GetItemCount(), 4);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      Activate();
      const int row = RowOf(k.drivePath);
      ASSERT_GE(row, 0);
      QGuiApplication::clipboard()->setText(kUntouched);
      const std::vector<MenuItemState> offered = ChooseOnRow(row, ID_COPY_LINUX_PATH);
      EXPECT_EQ(offered, (std::vector<MenuItemState>{
                             {"Copy &Path", true}, {"Copy &Row", true}, {"Copy &Linux Path", true}}));
      const std::string real = (k.onSecond ? m_second : m_drive).Real(k.relative);
      const std::string root = (k.onSecond ? m_second : m_drive).Root();
      EXPECT_EQ(Clipboard(), k.before + root + k.after);
      EXPECT_EQ(PastedIntoBash(Clipboard()), real);
      // the other entries as they were
      ChooseOnRow(row, ID_COPY_PATH);
      EXPECT_EQ(Clipboard(), k.copyPath);
    }
    // the paths come from the table the sweep read, not from one installed since
    const TempDrive elsewhere;
    UseDrives({{'C', DRIVE_FIXED, elsewhere.Root()}});
    Activate();
    ChooseOnRow(RowOf("C:\\Plan.txt"), ID_COPY_LINUX_PATH);
    EXPECT_EQ(Clipboard(), m_drive.Root() + "/Plan.txt");
  });
}

// ---- from assistive technology, which has no keys to press (a Wayland seat without one)

TEST_F(RowCopy, ShowMenuOnTheListOpensTheRowMenuAndPressOnAnItemChoosesIt) {
  Run([&] {
    Sweep();
    SelectRow(1);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Widget(IDC_RESULTS));
    ASSERT_NE(list, nullptr);
    QAccessibleActionInterface* actions = list->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    std::vector<std::vector<std::string>> menus;
    m_onMenu = [&](const ModalRequest& request) {
      menus.push_back(Texts(request));
      // the item's own accessible Press, as a screen reader gives it
      QWidget* menu = QApplication::activePopupWidget();
      QAccessibleInterface* popup = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
      for (int i = 0; popup && i < popup->childCount(); ++i) {
        QAccessibleInterface* item = popup->child(i);
        if (item->text(QAccessible::Name) == "Copy Row" && item->actionInterface())
          item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      }
      return 0;
    };
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(menus.empty()) << "the menu opened inside the request";
    QTest::qWait(50);
    m_onMenu = nullptr;
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], kRowMenuTexts);
    EXPECT_EQ(Clipboard(), "C:\\Plan.txt\t - deleted");
  });
}

// ---- the menu keys

TEST_F(RowCopy, MenuKeysOpenTheFocusedControlsMenuElseTheSystemMenu) {
  struct Case {
    const char* name;     // where the focus is
    int focus;            // the control with the focus
    int selectRow;        // the list row selected first, -1 for none
    int key;              // Qt key
    Qt::KeyboardModifiers mods;
    bool rowMenu;         // the row menu opens (else the system menu)
  };
  const Case cases[] = {
      {"list with a row, menu key", IDC_RESULTS, 1, Qt::Key_Menu, Qt::NoModifier, true},
      {"list with a row, Shift+F10", IDC_RESULTS, 0, Qt::Key_F10, Qt::ShiftModifier, true},
      {"list without a row, menu key", IDC_RESULTS, -1, Qt::Key_Menu, Qt::NoModifier, false},
      {"button, menu key", IDOK, -1, Qt::Key_Menu, Qt::NoModifier, false},
      {"name field, Shift+F10", IDC_FILE_NAME, -1, Qt::Key_F10, Qt::ShiftModifier, false},
  };
  Run([&] {
    Sweep();
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      Activate();
      if (k.selectRow >= 0) SelectRow(k.selectRow);
      else m_dlg->m_ctlResults.SetItemState(-1, 0, LVIS_SELECTED);
      ::SetFocus(::GetDlgItem(m_dlg->m_hWnd, k.focus));
      std::vector<ModalRequest> menus;
      m_onMenu = [&](const ModalRequest& request) {
        menus.push_back(request);
        return 0;
      };
      QTest::keyClick(Widget(k.focus), Qt::Key(k.key), k.mods);
      m_onMenu = nullptr;
      ASSERT_EQ(menus.size(), 1u);
      EXPECT_EQ(IsSystemMenu(menus[0]), !k.rowMenu);
      if (k.rowMenu) {
        EXPECT_EQ(Texts(menus[0]), kRowMenuTexts);
      }
    }
  });
}

TEST_F(RowCopy, ArrowsMoveAndEnterChoosesInBothMenus) {
  Run([&] {
    Sweep();
    // the row menu: Down to "Copy Path", Down to "Copy Row", Enter
    SelectRow(1);
    m_onMenu = [&](const ModalRequest&) {
      QWidget* menu = QApplication::activePopupWidget();
      EXPECT_NE(menu, nullptr);
      if (!menu) return 0;
      for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(menu, key);
      return 0;
    };
    QTest::keyClick(Widget(IDC_RESULTS), Qt::Key_Menu);
    EXPECT_EQ(Clipboard(), "C:\\Plan.txt\t - deleted");
    // the system menu: Up from the top wraps to the last entry, the About box
    ::SetFocus(::GetDlgItem(m_dlg->m_hWnd, IDOK));
    std::vector<UINT> dialogs;
    m_onDialog = [&](const ModalRequest& request) {
      dialogs.push_back(request.templateId);
      return IDOK;
    };
    m_onMenu = [&](const ModalRequest&) {
      QWidget* menu = QApplication::activePopupWidget();
      if (!menu) return 0;
      for (Qt::Key key : {Qt::Key_Up, Qt::Key_Return}) QTest::keyClick(menu, key);
      return 0;
    };
    QTest::keyClick(Widget(IDOK), Qt::Key_Menu);
    m_onMenu = nullptr;
    m_onDialog = nullptr;
    EXPECT_EQ(dialogs, (std::vector<UINT>{UINT(IDD_ABOUTBOX)}));
    EXPECT_TRUE(m_dlg->IsModalLoopRunning()) << "Enter in the menu reached the dialog";
  });
}

// ---- moving the window with the keyboard

TEST_F(RowCopy, AfterMoveArrowsMoveTheWindowEnterKeepsEscapeRestores) {
  struct Case {
    const char* name;                // the keys
    std::vector<Qt::Key> keys;       // pressed after Move
    QPoint offset;                   // where the window ends, from where it was
  };
  const int s = kKeyboardMoveStep;
  const std::vector<Case> cases = {
      {"right, right, down, Enter", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, {2 * s, s}},
      {"left, up, Escape", {Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape}, {0, 0}},
  };
  Run([&] {
    QWidget* window = WidgetOf(m_dlg->m_hWnd);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      const QPoint start = window->pos();
      m_onMenu = [&](const ModalRequest&) { return int(SC_MOVE); };
      QTest::keyClick(Widget(IDOK), Qt::Key_Menu);
      m_onMenu = nullptr;
      ASSERT_TRUE(IsKeyboardMoveActive());
      for (Qt::Key key : k.keys) QTest::keyClick(Widget(IDOK), key);
      EXPECT_FALSE(IsKeyboardMoveActive());
      EXPECT_EQ(window->pos() - start, k.offset);
      EXPECT_TRUE(m_dlg->IsModalLoopRunning()) << "a key of the move reached the dialog";
    }
  });
}

}  // namespace

// Dialog keyboard handling: focus start, Tab order, Enter, Escape, mnemonics, F1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "gui_fixture.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/base/win_messages.h"
#include "test_dialog.h"

namespace {

using Log = std::vector<std::string>;

int FocusId() { return GetDlgCtrlID(GetFocus()); }

class KeyboardTest : public GuiTest {};

TEST_F(KeyboardTest, FocusStartsOnTheFirstTabStopAndTabFollowsTemplateOrder) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    EXPECT_EQ(FocusId(), IDOK);
    // hidden and disabled tab stops are passed over; the order wraps
    const int forward[] = {IDC_NAME, IDC_GO, IDC_CHECK, IDC_COUNT, IDC_BASEONLY, IDOK};
    // Six steps lead back to IDOK, so the backward walk starts there and its first step must wrap
    // to IDC_BASEONLY.
    for (int id : forward) {
      Key(Qt::Key_Tab);
      EXPECT_EQ(FocusId(), id);
    }
    const int backward[] = {IDC_BASEONLY, IDC_COUNT, IDC_CHECK};
    for (int id : backward) {
      // Qt reports Shift+Tab as Key_Backtab with Shift still held, so both are sent.
      Key(Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(FocusId(), id);
    }
  });
}

TEST_F(KeyboardTest, TabIntoAnEditSelectsItsText) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    // The text is set while IDOK has the focus, because the selection is made when Tab enters the
    // field.
    dlg.SetDlgItemText(IDC_NAME, "plan.txt");
    Key(Qt::Key_Tab);
    ASSERT_EQ(FocusId(), IDC_NAME);
    EXPECT_EQ(dlg.m_ctlName.GetSel(), MAKELONG(0, 8));
  });
}

// One key at one focus and what it must do.
struct KeyRow {
  const char* name;     // what the row shows
  int focus;            // control focused first
  int key;              // Qt key
  int modifiers;        // Qt modifiers
  Log log;              // handler calls expected
  INT_PTR result;       // how the dialog ends (kEndedByTest: it goes on)
  int focusAfter;       // focused control afterwards (0: not checked)
  // Rows that leave this out also check that their key does not change the box, as long as the
  // dialog goes on.
  bool toggles = false; // the check box changes
};

TEST_F(KeyboardTest, EnterEscapeAndMnemonics) {
  const KeyRow rows[] = {
      {"Enter in an edit presses the default button", IDC_NAME, Qt::Key_Return, 0,
       {"go", "go-end"}, kEndedByTest, IDC_NAME},
      {"Enter on a push button presses it", IDOK, Qt::Key_Return, 0, {}, IDOK, 0},
      {"Enter on another button presses that one", IDC_BASEONLY, Qt::Key_Enter, 0,
       {"base-only"}, kEndedByTest, IDC_BASEONLY},
      {"Escape is the cancel command", IDC_NAME, Qt::Key_Escape, 0, {}, IDCANCEL, 0},
      {"Alt+F4 is the system menu's Close", IDC_NAME, Qt::Key_F4, Qt::AltModifier, {"close"},
       IDCANCEL, 0},
      {"F4 alone is no close", IDOK, Qt::Key_F4, 0, {}, kEndedByTest, IDOK},
      {"Alt+letter presses a push button", IDC_NAME, Qt::Key_G, Qt::AltModifier,
       {"go", "go-end"}, kEndedByTest, 0},
      {"Alt+letter toggles a check box", IDOK, Qt::Key_C, Qt::AltModifier, {"check"},
       kEndedByTest, IDC_CHECK, true},
      {"Alt+letter of a static focuses the next control", IDOK, Qt::Key_N, Qt::AltModifier,
       {}, kEndedByTest, IDC_NAME},
      {"a letter alone on a button is no mnemonic", IDOK, Qt::Key_B, 0, {}, kEndedByTest, IDOK},
      {"a letter alone on a button does not press it", IDOK, Qt::Key_G, 0, {}, kEndedByTest, IDOK},
      {"a letter alone on the check box does not toggle it", IDC_CHECK, Qt::Key_C, 0, {},
       kEndedByTest, IDC_CHECK},
      {"a letter alone on the check box presses no button", IDC_CHECK, Qt::Key_G, 0, {},
       kEndedByTest, IDC_CHECK},
      {"a digit alone on a button does nothing", IDC_BASEONLY, Qt::Key_1, 0, {}, kEndedByTest,
       IDC_BASEONLY},
      {"a letter alone in an edit is typed", IDC_NAME, Qt::Key_B, 0, {}, kEndedByTest, IDC_NAME},
      {"a disabled button's mnemonic does nothing", IDOK, Qt::Key_D, Qt::AltModifier, {},
       kEndedByTest, IDOK},
      {"an arrow moves within the group of buttons", IDOK, Qt::Key_Down, 0, {}, kEndedByTest,
       IDC_NAME},
      {"an arrow wraps backwards in the group", IDOK, Qt::Key_Up, 0, {}, kEndedByTest,
       IDC_BASEONLY},
      {"an arrow in an edit moves its caret", IDC_NAME, Qt::Key_Left, 0, {}, kEndedByTest,
       IDC_NAME},
  };
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh dialog for each row keeps focus, log and check state from carrying over to the next.
    CTestDlg dlg;
    int checkBefore = -1, checkAfter = -1;
    INT_PTR result = RunModal(dlg, [&] {
      dlg.GotoDlgCtrl(dlg.GetDlgItem(row.focus));
      // Cleared after the focus move, so that only what the key causes is compared.
      dlg.m_log.clear();
      checkBefore = dlg.m_ctlCheck.GetCheck();
      Key(row.key, row.modifiers);
      // Return on IDOK, Escape and Alt+F4 end the dialog within Key, after which there is no
      // control left to ask. checkAfter then stays -1.
      if (!IsWindow(dlg.m_hWnd)) return;
      checkAfter = dlg.m_ctlCheck.GetCheck();
      if (row.focusAfter) {
        EXPECT_EQ(FocusId(), row.focusAfter);
      }
    });
    EXPECT_EQ(result, row.result);
    // The log tells apart endings with the same result: Escape and Alt+F4 both give IDCANCEL, but
    // only Alt+F4 logs "close".
    EXPECT_EQ(dlg.m_log, row.log);
    // When the key ended the dialog, checkAfter is still -1 and differs from any real state, for
    // example 0 against -1, which would pass for a toggle.
    if (result == kEndedByTest) {
      EXPECT_EQ(checkBefore != checkAfter, row.toggles);
    }
  }
}

TEST_F(KeyboardTest, TypedLetterReachesTheEdit) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    dlg.GotoDlgCtrl(&dlg.m_ctlName);
    // The table's typed-letter row only shows that no handler ran and the focus stayed; this test
    // reads the text. Without Shift the letter is lower case.
    Key(Qt::Key_B);
    CString text;
    dlg.GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(text, "b");
  });
}

TEST_F(KeyboardTest, F1AsksForTheFocusedDialogsTopic) {
  CTestDlg dlg;
  CWinApp* app = AfxGetApp();
  // The application object outlives each test and may already hold requests, so the count is
  // compared with its value at the start.
  int before = app->HelpRequestCount();
  RunModal(dlg, [&] {
    // The application points at this local dialog only while the callback runs; the pointer is
    // cleared before dlg is destroyed, or it would dangle.
    app->m_pMainWnd = &dlg;
    Key(Qt::Key_F1, Qt::ShiftModifier);  // with a modifier: not the help key
    EXPECT_EQ(app->HelpRequestCount(), before);
    Key(Qt::Key_F1);
    EXPECT_EQ(app->HelpRequestCount(), before + 1);
    app->m_pMainWnd = nullptr;
  });
  // The request is read after the dialog has ended, so the application object must keep it beyond
  // the dialog's life.
  const HelpRequest* help = app->LastHelpRequest();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->command, HELP_CONTEXT);
  // The topic is the dialog's id above a base of 0x20000: for id 9001, which is 0x2329, it is
  // 0x22329.
  EXPECT_EQ(help->data, 0x20000u + IDD_TEST);
  CString file = help->helpFile;
  EXPECT_EQ(file.Right(4), ".HLP");
  // A leading slash means that the help file is given as an absolute path, which does not depend
  // on the working directory.
  EXPECT_EQ(file.Left(1), "/");
}

}  // namespace

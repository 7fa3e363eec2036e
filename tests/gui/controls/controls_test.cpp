// The built-in controls from the template: kinds, styles (hidden, disabled, read-only,
// border, alignment, prefix), check boxes, edit fields and texts that are not UTF-8.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "gui_fixture.h"
#include "platform/gui/base/win_messages.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/group_box_widget.h"
#include "test_dialog.h"

namespace {

class ControlsTest : public GuiTest {};

TEST_F(ControlsTest, TemplateEntriesBecomeTheirWidgetsWithTheirStyles) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    auto* ok = qobject_cast<QPushButton*>(Item(dlg, IDOK));
    auto* go = qobject_cast<QPushButton*>(Item(dlg, IDC_GO));
    auto* check = qobject_cast<QCheckBox*>(Item(dlg, IDC_CHECK));
    auto* hidden = qobject_cast<QCheckBox*>(Item(dlg, IDC_HIDDEN));
    auto* name = qobject_cast<QLineEdit*>(Item(dlg, IDC_NAME));
    auto* count = qobject_cast<QLineEdit*>(Item(dlg, IDC_COUNT));
    auto* status = qobject_cast<QLabel*>(Item(dlg, IDC_STATUS));
    ASSERT_TRUE(ok && go && check && hidden && name && count && status);
    // the style says which is the default button; the frame is on the focused one, OK
    EXPECT_EQ(GetWindowStyle(GetDlgItem(dlg.m_hWnd, IDOK)) & BS_TYPEMASK, DWORD(BS_PUSHBUTTON));
    EXPECT_EQ(GetWindowStyle(GetDlgItem(dlg.m_hWnd, IDC_GO)) & BS_TYPEMASK, DWORD(BS_DEFPUSHBUTTON));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(go->isDefault());
    EXPECT_EQ(go->text(), "&Go");
    EXPECT_TRUE(go->shortcut().isEmpty()) << "mnemonics are the dialog's, not Qt shortcuts";
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_FALSE(hidden->isEnabled());
    EXPECT_EQ(GetWindowStyle(GetDlgItem(dlg.m_hWnd, IDC_HIDDEN)) & (WS_VISIBLE | WS_DISABLED),
              WS_DISABLED);
    EXPECT_TRUE(name->hasFrame());
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_FALSE(count->hasFrame());
    EXPECT_TRUE(count->isReadOnly());
    // a read-only field sits on the dialog's background; a writable one keeps its own
    const QColor dialogBack = dlg.GetWidget()->palette().color(QPalette::Window);
    EXPECT_EQ(count->palette().color(QPalette::Base), dialogBack);
    EXPECT_NE(name->palette().color(QPalette::Base), dialogBack);
    EXPECT_EQ(status->text(), "A & B") << "SS_NOPREFIX shows the ampersand";
    EXPECT_TRUE(status->alignment() & Qt::AlignHCenter);
    std::vector<GroupBoxWidget*> boxes;
    for (QWidget* w : dlg.GetWidget()->findChildren<QWidget*>()) {
      if (auto* box = dynamic_cast<GroupBoxWidget*>(w)) boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->title(), "Options");
    bool nameLabel = false;
    for (QLabel* label : dlg.GetWidget()->findChildren<QLabel*>()) {
      nameLabel = nameLabel || label->text() == "Name:";
    }
    EXPECT_TRUE(nameLabel) << "the mnemonic marker is not shown";
    dlg.EnableWindow(TRUE);
    ::ShowWindow(GetDlgItem(dlg.m_hWnd, IDC_HIDDEN), SW_SHOW);
    ::EnableWindow(GetDlgItem(dlg.m_hWnd, IDC_HIDDEN), TRUE);
    EXPECT_EQ(GetWindowStyle(GetDlgItem(dlg.m_hWnd, IDC_HIDDEN)) & (WS_VISIBLE | WS_DISABLED),
              WS_VISIBLE);
  });
}

TEST_F(ControlsTest, CheckBoxesToggleOnClicksAndReportTheirState) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    EXPECT_EQ(dlg.m_ctlCheck.GetCheck(), BST_UNCHECKED);
    dlg.m_ctlCheck.SetCheck(BST_CHECKED);
    EXPECT_EQ(dlg.m_ctlCheck.GetCheck(), BST_CHECKED);
    dlg.m_log.clear();
    PostClick(Item(dlg, IDC_CHECK), QPoint(4, Item(dlg, IDC_CHECK)->height() / 2));
    DrainPending();
    EXPECT_EQ(dlg.m_ctlCheck.GetCheck(), BST_UNCHECKED) << "toggled before the notification";
    EXPECT_EQ(dlg.m_log, std::vector<std::string>{"check"});
  });
}

TEST_F(ControlsTest, AnAssistiveToggleIsAClickAndTheProgramsSetCheckIsSilent) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Item(dlg, IDC_CHECK));
    ASSERT_NE(box, nullptr);
    QAccessibleActionInterface* actions = box->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    struct Step {
      const char* how;                    // who changes the check
      int after;                          // the check afterwards
      std::vector<std::string> heard;     // what the dialog's handlers heard
    };
    const Step steps[] = {
        {"toggle", BST_CHECKED, {"check"}},
        {"toggle", BST_UNCHECKED, {"check"}},
        {"set checked", BST_CHECKED, {}},
        {"toggle", BST_UNCHECKED, {"check"}},
        {"set unchecked", BST_UNCHECKED, {}},
        {"set checked", BST_CHECKED, {}},
    };
    for (const Step& step : steps) {
      dlg.m_log.clear();
      const std::string how = step.how;
      if (how == "toggle") actions->doAction(QAccessibleActionInterface::toggleAction());
      else dlg.m_ctlCheck.SetCheck(how == "set checked" ? BST_CHECKED : BST_UNCHECKED);
      DrainPending();
      EXPECT_EQ(dlg.m_ctlCheck.GetCheck(), step.after) << how;
      EXPECT_EQ(dlg.m_log, step.heard) << how;
    }
  });
}

TEST_F(ControlsTest, TextsAndNumbersThroughTheDialogItemCalls) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    dlg.SetDlgItemInt(IDC_COUNT, UINT(-5), TRUE);
    CString text;
    dlg.GetDlgItemText(IDC_COUNT, text);
    EXPECT_EQ(text, "-5");
    dlg.SetDlgItemInt(IDC_COUNT, 4000000000u, FALSE);
    dlg.GetDlgItemText(IDC_COUNT, text);
    EXPECT_EQ(text, "4000000000");
    dlg.SetDlgItemText(IDC_NAME, "abcdef");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME, text), 6);
    EXPECT_EQ(text, "abcdef");
    EXPECT_EQ(qobject_cast<QLineEdit*>(Item(dlg, IDC_NAME))->text(), "abcdef");
  });
}

TEST_F(ControlsTest, BytesThatAreNotUtf8AreShownReplacedAndKeptUnchanged) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    const char bytes[] = "C:\\x\xff\xfe.txt";
    for (int id : {IDC_NAME, IDC_STATUS, IDC_GO}) {
      SCOPED_TRACE(id);
      dlg.SetDlgItemText(id, bytes);
      CString back;
      dlg.GetDlgItemText(id, back);
      EXPECT_EQ(back, bytes);
    }
    EXPECT_TRUE(qobject_cast<QLineEdit*>(Item(dlg, IDC_NAME))->text().contains(QChar(0xFFFD)));
    EXPECT_TRUE(qobject_cast<QLabel*>(Item(dlg, IDC_STATUS))->text().contains(QChar(0xFFFD)));
  });
}

TEST_F(ControlsTest, UserTypingReplacesTheTextSelectedOnFocus) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    dlg.m_ctlName.SetWindowText("plan.txt");
    dlg.GotoDlgCtrl(&dlg.m_ctlName);
    EXPECT_EQ(dlg.m_ctlName.GetSel(), MAKELONG(0, 8));
    Key(Qt::Key_A);
    Key(Qt::Key_B);
    CString text;
    dlg.m_ctlName.GetWindowText(text);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(dlg.m_ctlName.GetSel(), MAKELONG(2, 2));
  });
}

}  // namespace

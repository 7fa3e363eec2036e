// DDX_Control: members bound to their controls at the first exchange, left alone by
// later ones, and unbound when the window goes.
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/base/win_messages.h"
#include "platform/gui/window/data_exchange.h"
#include "test_dialog.h"

namespace {

class DataExchangeTest : public GuiTest {};

TEST_F(DataExchangeTest, MembersAreBoundToTheirControlsAtTheFirstExchange) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    EXPECT_EQ(dlg.m_exchanges, 1) << "OnInitDialog ran the first exchange";
    const std::pair<CWnd*, int> bindings[] = {
        {&dlg.m_ctlCheck, IDC_CHECK}, {&dlg.m_ctlName, IDC_NAME}, {&dlg.m_ctlStatus, IDC_STATUS}};
    for (const auto& [member, id] : bindings) {
      SCOPED_TRACE(id);
      EXPECT_EQ(member->m_hWnd, GetDlgItem(dlg.m_hWnd, id));
      EXPECT_EQ(dlg.GetDlgItem(id), member) << "the member is the window's object now";
      EXPECT_EQ(member->GetDlgCtrlID(), id);
    }
    // the member's calls act on the real control, and the control's messages on it
    dlg.m_ctlCheck.SetCheck(BST_CHECKED);
    EXPECT_EQ(::SendMessage(GetDlgItem(dlg.m_hWnd, IDC_CHECK), BM_GETCHECK, 0, 0), BST_CHECKED);
    dlg.SetDlgItemText(IDC_NAME, "typed");
    CString text;
    dlg.m_ctlName.GetWindowText(text);
    EXPECT_EQ(text, "typed");
    // a later exchange (OK's saving one) finds them bound and changes nothing
    HWND before = dlg.m_ctlCheck.m_hWnd;
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_exchanges, 2);
    EXPECT_EQ(dlg.m_ctlCheck.m_hWnd, before);
  });
  EXPECT_EQ(dlg.m_ctlCheck.m_hWnd, nullptr);
  EXPECT_EQ(dlg.m_ctlName.m_hWnd, nullptr);
}

TEST_F(DataExchangeTest, OkRunsASavingExchangeAndEndsWithIdOk) {
  CTestDlg dlg;
  INT_PTR result = RunModal(dlg, [&] { PostClick(Item(dlg, IDOK)); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_exchanges, 2);
}

TEST_F(DataExchangeTest, AMemberDestroyedFirstGivesTheWindowBack) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    HWND check = GetDlgItem(dlg.m_hWnd, IDC_CHECK);
    {
      CButton temporary;
      ASSERT_TRUE(temporary.SubclassDlgItem(IDC_BASEONLY, &dlg));
    }
    CWnd* back = CWnd::FromHandle(GetDlgItem(dlg.m_hWnd, IDC_BASEONLY));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_hWnd, GetDlgItem(dlg.m_hWnd, IDC_BASEONLY));
    dlg.m_log.clear();
    static_cast<CButton*>(back)->Click();  // the class object still works the button
    EXPECT_EQ(dlg.m_log, std::vector<std::string>{"base-only"});
    EXPECT_EQ(CWnd::FromHandle(check), &dlg.m_ctlCheck);
  });
}

}  // namespace

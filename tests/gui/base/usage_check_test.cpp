// Always-on usage checks: a caller's mistake stops the program with a message that says
// what was done wrong.
#include <gtest/gtest.h>

#include "platform/gui/controls/button.h"
#include "platform/gui/dialog/dialog.h"
#include "platform/gui/resources/string_table.h"
#include "platform/gui/window/cmd_target.h"
#include "platform/gui/window/data_exchange.h"
#include "test_dialog.h"

namespace {

// A map that binds the same click twice.
class CTwiceBound : public CCmdTarget {
 public:
  void OnOne() {}
  void OnOther() {}

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTwiceBound, CCmdTarget)
  ON_BN_CLICKED(1001, OnOne)    // first binding
  ON_BN_CLICKED(1001, OnOther)  // the mistake
END_MESSAGE_MAP()

// A dialog that binds a member to an id its template lacks.
class CMissingItemDlg : public CDialog {
 public:
  CMissingItemDlg() : CDialog(IDD_TEST) {}
  CButton m_ctlMissing;  // bound to 4242, which IDD_TEST does not have

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 4242, m_ctlMissing); }
};

class UsageCheckDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(UsageCheckDeathTest, AnEntryBoundTwiceIsNamed) {
  CTwiceBound target;
  EXPECT_DEATH(target.DispatchFromMap(WM_COMMAND, BN_CLICKED, 1001, 0, 0, nullptr),
               "message map entry for message 0x0111 code 0 id 1001 added twice");
}

TEST_F(UsageCheckDeathTest, BindingAMissingControlNamesDialogAndId) {
  RegisterTestResources();
  CMissingItemDlg dlg;
  EXPECT_DEATH(dlg.DoModal(), "DDX_Control: dialog 9001 has no control with id 4242");
}

TEST_F(UsageCheckDeathTest, AStringRegisteredTwiceIsNamed) {
  EXPECT_DEATH(
      {
        RegisterStringResource(9901, "one");
        RegisterStringResource(9901, "two");
      },
      "string 9901 registered twice");
}

}  // namespace

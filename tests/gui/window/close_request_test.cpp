// Close requests to a dialog: the cancel command, unless the dialog's cancel button exists
// and is disabled; a request made while a box is open over the dialog comes when it is gone.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include "gui_fixture.h"
#include "platform/gui/app/message_pump.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/dialog/dialog_template.h"
#include "platform/gui/dialog/message_box.h"
#include "platform/gui/window/window_handle.h"
#include "test_dialog.h"
#include "tests/support/row_label.h"

namespace {

constexpr UINT IDD_WITH_CANCEL = 9003;  // a dialog with OK and Cancel buttons
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const DialogControl kWithCancelControls[] = {
    {IDOK, "button", "OK", 7, 7, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, "button", "Cancel", 63, 7, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

const DialogTemplate kWithCancel = {
    false, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0,
    120, 28, "With Cancel", "MS Sans Serif", 8, 0, false, kWithCancelControls,
    int(sizeof kWithCancelControls / sizeof kWithCancelControls[0])};

const DialogResource kWithCancelResource(IDD_WITH_CANCEL, kWithCancel);

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) AfxGetApp()->PumpMessage();
}

// The window system's close request, delivered now: the widget's own close(), which
// closes the window unless the close event comes back ignored.
void SendClose(const CWnd& dlg) { WidgetOf(dlg.m_hWnd)->close(); }

struct CloseCase {
  const char* name;     // the row's name
  UINT templateId;      // the dialog
  bool cancelEnabled;   // its cancel button (if it has one) is enabled
  bool ends;            // the close request ends the dialog with IDCANCEL
};

TOLVANE_ROW_PRINTS_ITS_LABEL(CloseCase)

class CloseRequestTest : public GuiTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequestTest, EndsTheDialogUnlessItsCancelButtonIsDisabled) {
  const CloseCase& c = GetParam();
  CDialog dlg(c.templateId);
  bool runningAfterClose = false, shownAfterClose = false;
  INT_PTR result = RunModal(dlg, [&] {
    if (CWnd* cancel = dlg.GetDlgItem(IDCANCEL)) cancel->EnableWindow(c.cancelEnabled);
    SendClose(dlg);
    Pump();
    runningAfterClose = dlg.IsModalLoopRunning();
    shownAfterClose = ::IsWindowVisible(dlg.m_hWnd);
  });
  EXPECT_EQ(runningAfterClose, !c.ends);
  EXPECT_EQ(shownAfterClose, !c.ends) << "only the dialog's own end hides it";
  EXPECT_EQ(result, c.ends ? INT_PTR(IDCANCEL) : kEndedByTest);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CloseRequestTest,
    ::testing::Values(CloseCase{"CancelButtonEnabled", IDD_WITH_CANCEL, true, true},
                      CloseCase{"CancelButtonDisabled", IDD_WITH_CANCEL, false, false},
                      CloseCase{"NoCancelButton", IDD_TEST, true, true}),
    RowLabel());

using HeldClose = GuiTest;

TEST_F(HeldClose, CloseWhileABoxIsOpenComesWhenTheBoxIsGone) {
  CDialog dlg(IDD_TEST);
  bool disabledUnderTheBox = false, shownUnderTheBox = false, runningAfterTheBox = false;
  m_onBox = [&](const ModalRequest&) {
    disabledUnderTheBox = !::IsWindowEnabled(dlg.m_hWnd);
    // Qt itself throws away the window system's close to a window it sees blocked by a
    // modal one; the layer's boxes block their owner by disabling it instead
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr) << "Qt sees the dialog blocked";
    SendClose(dlg);  // the user closes the dialog under the box
    shownUnderTheBox = ::IsWindowVisible(dlg.m_hWnd);
  };
  m_boxAnswers = {IDOK};
  INT_PTR result = RunModal(dlg, [&] {
    dlg.MessageBox("over the dialog");
    runningAfterTheBox = dlg.IsModalLoopRunning();
    Pump();
  });
  EXPECT_TRUE(disabledUnderTheBox);
  EXPECT_TRUE(shownUnderTheBox) << "the held close closed the window";
  EXPECT_TRUE(runningAfterTheBox) << "the close acted while the box was open";
  EXPECT_EQ(result, IDCANCEL) << "the held close request was lost";
}

}  // namespace

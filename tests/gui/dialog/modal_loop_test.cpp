// Modal loops: EndDialog inside nested handlers, close requests idle and mid-handler,
// Escape during a long handler, nesting, owner disabling, showing and centring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <QWidget>

#include "gui_fixture.h"
#include "platform/gui/app/message_pump.h"
#include "platform/gui/app/win_app.h"
#include "test_dialog.h"

namespace {

using Log = std::vector<std::string>;

// Runs the pending messages and returns as soon as none is left, without waiting for new ones. The
// peek leaves the message in the queue, so PumpMessage is what takes it out and dispatches it.
// Handlers called from here run nested inside the caller's handler.
void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) AfxGetApp()->PumpMessage();
}

// A long handler: pumps between steps until it has done `steps` or the flag is set.
int SweepLike(const bool& stop, int steps) {
  int done = 0;
  // The flag is a reference, so a handler that runs inside Pump can change it and the next test
  // sees the change. The step is counted before pumping: a flag raised in the first Pump gives a
  // result of 1.
  while (done < steps && !stop) {
    ++done;
    Pump();
  }
  return done;
}

class ModalLoopTest : public GuiTest {};

TEST_F(ModalLoopTest, EndDialogInANestedHandlerHidesAtOnceAndEndsAfterTheHandler) {
  CTestDlg dlg;
  bool hiddenAtOnce = false, loopStillRunning = false, laterClickHandled = false;
  dlg.m_onGo = [&] {
    // nested: the check box handler, sent from inside this one, ends the dialog
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_CHECK), BN_CLICKED), 0);
    dlg.EndDialog(5);
    hiddenAtOnce = !dlg.IsWindowVisible();
    loopStillRunning = IsWindow(dlg.m_hWnd);
    PostClick(Item(dlg, IDC_BASEONLY));  // hidden: a queued click is still delivered
    Pump();
    // Read before OnGo adds its closing entry, so the last entry here is the one from the queued
    // click. The log by now is "init", "go", "check", "base-only".
    laterClickHandled = dlg.m_log.back() == "base-only";
  };
  INT_PTR result = RunModal(dlg, [&] { PostClick(Item(dlg, IDC_GO)); });
  EXPECT_EQ(result, 5);
  EXPECT_TRUE(hiddenAtOnce);
  EXPECT_TRUE(loopStillRunning);
  EXPECT_TRUE(laterClickHandled);
  EXPECT_EQ(dlg.m_log.back(), "go-end") << "the handler finished before DoModal returned";
}

TEST_F(ModalLoopTest, CloseRequestWhenIdleEndsWithCancel) {
  CTestDlg dlg;
  INT_PTR result = RunModal(dlg, [&] {
    // The event is only queued here and is delivered after the body returns. Qt deletes a posted
    // event itself, so it must come from the heap.
    QCoreApplication::postEvent(dlg.GetWidget(), new QCloseEvent);  // the caption's close
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{SC_CLOSE});
  EXPECT_EQ(dlg.m_log.back(), "close");
}

TEST_F(ModalLoopTest, CloseRequestInsideAHandlerEndsOnceTheHandlerUnwinds) {
  CTestDlg dlg;
  bool cancel = false;
  int steps = 0;
  // OnClose calls this before it passes the message on, so the flag is up by the time the sweep's
  // Pump returns and the sweep stops well short of 50 steps.
  dlg.m_onClose = [&] { cancel = true; };
  dlg.m_onGo = [&] {
    QCoreApplication::postEvent(dlg.GetWidget(), new QCloseEvent);
    steps = SweepLike(cancel, 50);
    dlg.m_log.push_back(dlg.IsWindowVisible() ? "visible" : "hidden");
  };
  INT_PTR result = RunModal(dlg, [&] { PostClick(Item(dlg, IDC_GO)); });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_LT(steps, 50) << "the handler saw the close request at its pump";
  EXPECT_EQ(dlg.m_log, (Log{"init", "go", "close", "hidden", "go-end"}));
}

TEST_F(ModalLoopTest, EscapeDuringALongHandlerHidesButTheHandlerRunsOn) {
  CTestDlg dlg;
  // Nothing sets this flag, so the sweep has to do all 20 steps even though the dialog is hidden
  // on the way.
  bool never = false;
  int steps = 0;
  dlg.m_onGo = [&] {
    // Queued rather than pressed here, so that the key arrives at a Pump inside the sweep, while
    // the handler is still running.
    PostToQt([&] { Key(Qt::Key_Escape); });
    steps = SweepLike(never, 20);
    dlg.m_log.push_back(dlg.IsWindowVisible() ? "visible" : "hidden");
  };
  INT_PTR result = RunModal(dlg, [&] { PostClick(Item(dlg, IDC_GO)); });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(dlg.m_log, (Log{"init", "go", "hidden", "go-end"})) << "no close request on Escape";
}

TEST_F(ModalLoopTest, ChildDialogNestsDisablesItsOwnerAndIsCentredOverIt) {
  CTestDlg owner;
  CChildDlg child(&owner);
  QRect ownerFrame, childFrame;
  bool ownerDisabledMeanwhile = false, shownWhenIdle = false;
  INT_PTR childResult = 0;
  // The child is started with DoModal and not RunModal, so it has no entry in m_bodies and the
  // fixture's Respond passes its request here. The frames are read now because the child's window
  // is gone once DoModal returns.
  m_onOtherDialog = [&](const ModalRequest& request) {
    EXPECT_EQ(request.templateId, IDD_CHILD);
    EXPECT_EQ(request.caption, "Child");
    ownerDisabledMeanwhile = !owner.IsWindowEnabled();
    shownWhenIdle = child.IsWindowVisible() != FALSE;
    childFrame = child.GetWidget()->geometry();
    ownerFrame = owner.GetWidget()->geometry();
    return IDOK;  // press OK
  };
  owner.m_onGo = [&] { childResult = child.DoModal(); };
  RunModal(owner, [&] {
    // Sent and not posted: the call returns only after OnGo, and with it the child's whole modal
    // loop, has finished. The next line can therefore check the owner straight away.
    owner.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_GO), BN_CLICKED), 0);
    EXPECT_TRUE(owner.IsWindowEnabled()) << "enabled again after the child";
  });
  EXPECT_EQ(childResult, IDOK);
  EXPECT_TRUE(ownerDisabledMeanwhile);
  EXPECT_FALSE(child.m_visibleDuringInit);
  EXPECT_FALSE(child.m_visibleAtFirstEvent) << "without WS_VISIBLE: shown once nothing is pending";
  EXPECT_TRUE(shownWhenIdle);
  // One pixel of tolerance, because the centre of a rectangle with an even width or height is
  // rounded to a whole pixel.
  EXPECT_NEAR(childFrame.center().x(), ownerFrame.center().x(), 1);
  EXPECT_NEAR(childFrame.center().y(), ownerFrame.center().y(), 1);
  EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST_F(ModalLoopTest, MainDialogIsCentredOnTheScreenAndVisibleFromTheStart) {
  CTestDlg dlg;
  QRect frame, screen;
  RunModal(dlg, [&] {
    frame = dlg.GetWidget()->geometry();
    screen = dlg.GetWidget()->screen()->availableGeometry();
  });
  // The member starts as true, so a false value also shows that OnInitDialog ran and recorded it.
  EXPECT_FALSE(dlg.m_visibleDuringInit);
  EXPECT_TRUE(dlg.m_visibleAtFirstEvent) << "WS_VISIBLE: shown right after OnInitDialog";
  EXPECT_NEAR(frame.center().x(), screen.center().x(), 1);
  EXPECT_NEAR(frame.center().y(), screen.center().y(), 1);
}

// No template is registered under this id. The test sets no body and no m_onOtherDialog, so
// Respond would report a failure if a dialog loop did start and ask it for an answer.
TEST_F(ModalLoopTest, MissingTemplateFailsWithMinusOne) {
  CDialog missing(4242);
  EXPECT_EQ(missing.DoModal(), -1);
}

}  // namespace

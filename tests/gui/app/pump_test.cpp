// The pump: "while PeekMessage: PumpMessage" dispatches what is queued before it and what
// arrives while it drains, and returns at once when nothing is pending.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "gui_fixture.h"
#include "platform/gui/app/message_pump.h"
#include "platform/gui/app/win_app.h"
#include "test_dialog.h"

namespace {

using Log = std::vector<std::string>;

// Runs the pump loop, counting the messages it handled.
int PumpCount() {
  int pumped = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    AfxGetApp()->PumpMessage();
    ++pumped;
  }
  return pumped;
}

class PumpTest : public GuiTest {};

TEST_F(PumpTest, ClickQueuedBeforeAHandlersPumpIsDispatchedByThatPump) {
  CTestDlg dlg;
  dlg.m_onGo = [&] {
    dlg.m_log.push_back("pump");
    PumpCount();
    dlg.m_log.push_back("pumped");
  };
  RunModal(dlg, [&] {
    dlg.m_log.clear();
    PostClick(Item(dlg, IDC_GO));       // handled by the dialog's loop
    PostClick(Item(dlg, IDC_BASEONLY)); // waits behind it: the handler's pump takes it
  });
  EXPECT_EQ(dlg.m_log, (Log{"go", "pump", "base-only", "pumped", "go-end"}));
}

TEST_F(PumpTest, PumpWithNothingPendingReturnsAtOnce) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    PumpCount();  // settle whatever showing the dialog left
    EXPECT_LE(PumpCount(), 1) << "an idle pump handles at most one empty batch";
    EXPECT_EQ(PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE), FALSE);
  });
}

TEST_F(PumpTest, EventsArrivingWhileItDrainsAreHandled) {
  Log log;
  std::function<void(int)> chain = [&](int left) {
    log.push_back("step " + std::to_string(left));
    if (left > 0) PostToQt([&chain, left] { chain(left - 1); });
  };
  PostToQt([&] { chain(3); });
  PumpCount();
  EXPECT_EQ(log, (Log{"step 3", "step 2", "step 1", "step 0"}));
}

TEST_F(PumpTest, PostedLayerMessagesAreDispatchedInOrder) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    dlg.m_log.clear();
    dlg.PostMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_CHECK), BN_CLICKED), 0);
    dlg.PostMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_BASEONLY), BN_CLICKED), 0);
    EXPECT_TRUE(dlg.m_log.empty()) << "posting does not send";
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_COMMAND);
    EXPECT_EQ(LOWORD(DWORD(msg.wParam)), IDC_CHECK);
    PumpCount();
    EXPECT_EQ(dlg.m_log, (Log{"check", "base-only"}));
  });
}

}  // namespace

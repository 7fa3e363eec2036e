// The window layer's test fixture: the scripted modal responder and the input helpers.
#include "gui_fixture.h"

#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/gui/app/message_pump.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/dialog/message_box.h"
#include "platform/gui/window/window_handle.h"
#include "test_dialog.h"

// Lets tests drive modal loops without a user. SetUp installs Respond as the modal responder,
// which answers message boxes from a queue and runs a test's body when the dialog that RunModal
// started first goes idle. RunModal keeps the bodies in a stack, so modal runs can nest. The input
// helpers either queue events for the running loop or, for keys, send them at once.
void GuiTest::SetUp() {
  RegisterTestResources();
  SetModalResponder([this](const ModalRequest& r) { return Respond(r); });
}

// The responder holds a pointer to this fixture, so it has to be removed before the fixture is
// destroyed. Unused answers fail the test, since they mean that an expected box did not appear.
void GuiTest::TearDown() {
  SetModalResponder(nullptr);
  EXPECT_TRUE(m_boxAnswers.empty()) << m_boxAnswers.size() << " scripted answers left unused";
}

int GuiTest::Respond(const ModalRequest& request) {
  switch (request.kind) {
    case ModalKind::kMessageBox: {
      m_boxes.push_back(request);
      // Runs before the answer is taken, so the callback can still add one to m_boxAnswers.
      if (m_onBox) m_onBox(request);
      if (!m_boxAnswers.empty()) {
        int answer = m_boxAnswers.front();
        m_boxAnswers.pop_front();
        return answer;
      }
      ADD_FAILURE() << "unexpected message box: " << static_cast<LPCSTR>(request.text);
      // An answer is still needed so that the caller can go on after the failure. The mask drops
      // the icon and default-button bits: MB_YESNO with MB_ICONQUESTION is 0x24, which leaves 0x04
      // and gives IDNO.
      return (request.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    }
    case ModalKind::kMenu:
      return m_onMenu ? m_onMenu(request) : 0;
    case ModalKind::kDialog:
      for (auto& [dlg, body] : m_bodies) {
        if (dlg->m_hWnd != request.window) continue;
        if (request.idleCount == 1) {
          // Runs a copy, because a body that calls RunModal again adds to m_bodies, which may move
          // the stored functions while this one is running. The loop variables are not used after
          // the call for the same reason.
          std::function<void()> run = body;
          run();
          PostToQt([] {});  // the loop comes back idle once everything queued is done
        } else {
          dlg->EndDialog(int(kEndedByTest));  // the body left it running
        }
        return 0;
      }
      if (m_onOtherDialog) return m_onOtherDialog(request);
      ADD_FAILURE() << "unexpected dialog " << request.templateId;
      return IDCANCEL;
  }
  return 0;
}

INT_PTR GuiTest::RunModal(CDialog& dlg, std::function<void()> body) {
  m_bodies.push_back({&dlg, std::move(body)});
  INT_PTR result = dlg.DoModal();
  // Nested runs have removed their own entries by now, so the last one belongs to this dialog.
  m_bodies.pop_back();
  return result;
}

void PostClick(QWidget* widget, QPoint at) {
  // The point (-1, -1) stands for the widget's centre.
  if (at == QPoint(-1, -1)) at = widget->rect().center();
  QPoint global = widget->mapToGlobal(at);
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  // The button list is the state after the event, so a release names the left button but holds
  // none.
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void PostToQt(std::function<void()> call) {
  QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}

void Key(int qtKey, int modifiers) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  // On failure this also returns from Key, so the null target never reaches keyClick.
  ASSERT_NE(target, nullptr) << "no widget to type into";
  QTest::keyClick(target, Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
}

QWidget* Item(const CWnd& dialog, int id) { return WidgetOf(GetDlgItem(dialog.m_hWnd, id)); }

void DrainPending() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) AfxGetApp()->PumpMessage();
}

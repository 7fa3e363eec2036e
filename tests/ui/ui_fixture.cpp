// The program's test fixture: fixture drives, the main dialog run modally and the scripted
// user.
#include "ui_fixture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "platform/fs/resolve/testing.h"
#include "platform/gui/app/message_pump.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/controls/list_ctrl.h"
#include "platform/gui/dialog/input_guard.h"
#include "platform/gui/dialog/testing.h"
#include "platform/gui/dialog/message_box.h"
#include "res/resource_ids.h"

std::string Question(const std::string& path) { return "Deleting " + path + "\n Are you sure?"; }

std::string RowTip(CListCtrl& list, int row) {
  QWidget* widget = list.GetWidget();
  RECT r{};
  list.GetItemRect(row, &r, LVIR_BOUNDS);
  QPoint at(r.left + 5 + 1, (r.top + r.bottom) / 2 + 1);  // client to widget: the border
  QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
  QCoreApplication::sendEvent(widget, &help);
  if (!help.isAccepted()) return std::string();  // no tooltip for this row
  return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string("(not shown)");
}

void MainDialogTest::SetUp() {
  InstallDriveTable(DriveTable{});
  m_dlg = std::make_unique<CTolvaneDlg>();
  m_answerConfirm = [](const std::string&) { return IDYES; };
  SetModalResponder([this](const ModalRequest& r) { return Respond(r); });
  SetInputGuardClock([this] { return m_now; });
}

void MainDialogTest::TearDown() {
  SetModalResponder(nullptr);
  SetInputGuardClock(nullptr);
  m_dlg.reset();
  InstallDriveTable(DriveTable{});
}

void MainDialogTest::UseDrives(std::vector<Drive> drives) {
  InstallDriveTable(DriveTable(std::move(drives)));
}

// The body is not called here. It waits in m_body until DoModal reports the dialog to the
// responder, and Respond then runs it inside the modal loop.
INT_PTR MainDialogTest::Run(const std::function<void()>& body) {
  m_body = body;
  CWinApp* app = AfxGetApp();
  app->m_pMainWnd = m_dlg.get();  // as InitInstance does: the About box's owner
  INT_PTR result = m_dlg->DoModal();
  app->m_pMainWnd = nullptr;
  m_body = nullptr;
  return result;
}

int MainDialogTest::Respond(const ModalRequest& request) {
  switch (request.kind) {
    case ModalKind::kMessageBox:
      return AnswerBox(request);
    case ModalKind::kMenu:
      return m_onMenu ? m_onMenu(request) : 0;
    case ModalKind::kDialog:
      // Only the main dialog's first request in a Run takes this branch. m_body is emptied before
      // the call, so a later request cannot start the body again, while the local copy keeps the
      // callable alive as it runs.
      if (m_dlg && request.window == m_dlg->m_hWnd && m_body) {
        std::function<void()> body = std::move(m_body);
        m_body = nullptr;
        body();
        // A body that closed the dialog itself has already set the result, which Run then returns;
        // kEndedByTest is used only if the loop is still going.
        if (m_dlg->IsModalLoopRunning()) m_dlg->EndDialog(int(kEndedByTest));
        return 0;
      }
      if (m_onDialog) return m_onDialog(request);
      // A dialog the test did not prepare for fails the test and is cancelled, so the run can go
      // on.
      ADD_FAILURE() << "unexpected dialog " << request.templateId;
      return IDCANCEL;
  }
  return 0;
}

// Records the box together with the state of the dialog at that moment, before m_onBox can change
// anything, and then picks the answer from the text.
int MainDialogTest::AnswerBox(const ModalRequest& request) {
  SeenBox seen{request.text.Bytes(), request.caption.Bytes(), request.type,
               Text(IDC_SEARCH), Text(IDC_STATUS), m_dlg->IsWindowVisible() != FALSE,
               m_dlg->m_bSearching != 0};
  m_boxes.push_back(seen);
  if (m_onBox) m_onBox(seen);
  const std::string prefix = "Deleting ";
  const std::string suffix = "\n Are you sure?";
  const std::string& t = seen.text;
  // The strict size test demands a nonempty path and keeps prefix and suffix from overlapping.
  // With a 9-character prefix and a 15-character suffix, a 35-character question yields the 11
  // characters from index 9, such as C:\Plan.txt.
  if (seen.caption == "Confirm" && t.rfind(prefix, 0) == 0 && t.size() > prefix.size() + suffix.size() &&
      t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return m_answerConfirm(t.substr(prefix.size(), t.size() - prefix.size() - suffix.size()));
  }
  // Any other Yes/No question fails the test and gets No; boxes with other buttons get OK.
  if ((request.type & MB_TYPEMASK) == MB_YESNO) {
    ADD_FAILURE() << "unexpected question: " << t;
    return IDNO;
  }
  return IDOK;
}

QWidget* MainDialogTest::Widget(int id) const { return WidgetOf(::GetDlgItem(m_dlg->m_hWnd, id)); }

void MainDialogTest::FocusName() {
  HWND name = ::GetDlgItem(m_dlg->m_hWnd, IDC_FILE_NAME);
  // Moves by real Tab presses, so the tab order is exercised too. The limit of 12 turns an
  // unreachable field into a failed assertion instead of an endless loop.
  for (int i = 0; i < 12 && ::GetFocus() != name; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {  // the user comes back to the window
      QWidget* window = WidgetOf(m_dlg->m_hWnd);
      window->activateWindow();
      QApplication::setActiveWindow(window);
      focus = QApplication::focusWidget();
    }
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  ASSERT_EQ(::GetFocus(), name) << "Tab never reached the name field";
}

void MainDialogTest::TypeName(const std::string& text) {
  FocusName();
  QTest::keyClicks(Widget(IDC_FILE_NAME), QString::fromStdString(text));
}

void MainDialogTest::Click(int id) {
  QWidget* w = Widget(id);
  ASSERT_NE(w, nullptr) << "no control " << id;
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// Unlike Click, this returns before the control sees anything; the events are delivered once a
// loop runs, for instance during a sweep. They must come from new because the Qt queue takes
// ownership and deletes them.
void MainDialogTest::PostClick(int id) {
  QWidget* w = Widget(id);
  ASSERT_NE(w, nullptr) << "no control " << id;
  QPoint at = w->rect().center();
  QPoint global = w->mapToGlobal(at);
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                 Qt::LeftButton, Qt::NoModifier));
  // The buttons argument is the state after the event, hence NoButton on release.
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                 Qt::NoButton, Qt::NoModifier));
}

// The key goes to the IDC_SEARCH widget, whichever control has the focus.
void MainDialogTest::PostKey(int qtKey, int modifiers) {
  QWidget* target = Widget(IDC_SEARCH);
  auto mods = Qt::KeyboardModifiers(modifiers);
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, qtKey, mods));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, qtKey, mods));
}

void MainDialogTest::PostCloseRequest() {
  QCoreApplication::postEvent(WidgetOf(m_dlg->m_hWnd), new QCloseEvent);
}

void MainDialogTest::PassInputGuard() { AdvanceClock(kInputGuardTime); }

// PM_NOREMOVE only looks, leaving the message for PumpMessage to take and handle. The loop ends
// when the queue is empty, including messages added by the handlers.
void MainDialogTest::Drain() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) AfxGetApp()->PumpMessage();
}

std::string MainDialogTest::Text(int id) const {
  CString text;
  m_dlg->GetDlgItemText(id, text);
  return text.Bytes();
}

bool MainDialogTest::Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(m_dlg->m_hWnd, id)); }

bool MainDialogTest::Visible(int id) const { return ::IsWindowVisible(::GetDlgItem(m_dlg->m_hWnd, id)); }

std::vector<std::string> MainDialogTest::BoxTexts() const {
  std::vector<std::string> texts;
  for (const SeenBox& b : m_boxes) texts.push_back(b.text);
  return texts;
}

// Counts exact matches of the whole text; the comparison adds 1 or 0.
int MainDialogTest::CountBoxes(const std::string& text) const {
  int n = 0;
  for (const SeenBox& b : m_boxes) n += b.text == text;
  return n;
}

std::vector<std::string> MainDialogTest::Rows() const {
  std::vector<std::string> rows;
  CListCtrl& list = m_dlg->m_ctlResults;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    rows.push_back(list.GetItemText(i, 0).Bytes() + "|" + list.GetItemText(i, 1).Bytes() + "|" +
                   list.GetItemText(i, 2).Bytes());
  }
  return rows;
}

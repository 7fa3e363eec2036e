// What a new user does with the keys and the window's close, in the order they do it:
// typing a new name right after a sweep, typing on the check box, and closing the window
// while a question or the About box is open over a running sweep. Only a deliberate answer
// deletes: nothing typed as text starts or confirms a delete, and a close stops.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/fs/base/file_services.h"
#include "platform/fs/change/change_observer.h"
#include "platform/fs/change/testing.h"
#include "platform/gui/dialog/message_box.h"
#include "platform/gui/window/window_handle.h"
#include "res/resource_ids.h"
#include "temp_drive.h"
#include "ui_fixture.h"

namespace {

constexpr char kFinished[] = "Searching Finished";
constexpr char kCanceled[] = "Operation canceled by the User";

// Every file deleted, in order.
class Deletes {
 public:
  Deletes() {
    ObserveChanges([this](FileChange change, LPCSTR path) {
      if (change == FileChange::kDelete) m_paths.push_back(path);
      if (m_onDelete) m_onDelete(int(m_paths.size()));
    });
  }
  ~Deletes() { ObserveChanges(nullptr); }
  Deletes(const Deletes&) = delete;
  Deletes& operator=(const Deletes&) = delete;

  std::vector<std::string> m_paths;       // the deleted paths
  std::function<void(int n)> m_onDelete;  // runs inside the n-th delete
};

class UserSequence : public MainDialogTest {
 protected:
  // Types text key by key into whatever has the focus at each key, as a user does.
  void TypeAtFocus(const std::string& text) {
    for (char ch : text) {
      QWidget* focus = QApplication::focusWidget();
      if (!focus) {  // the user comes back to the window after a box
        QWidget* window = WidgetOf(m_dlg->m_hWnd);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        focus = QApplication::focusWidget();
      }
      ASSERT_NE(focus, nullptr) << "nothing has the focus";
      QTest::keyClick(focus, ch);
    }
  }
  // Presses a key on whatever has the focus: the box showing, else the main window.
  void PressAtFocus(int key) {
    QWidget* window = ShowingMessageBox();
    if (!window) window = WidgetOf(m_dlg->m_hWnd);
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(focus, Qt::Key(key));
  }
  void SendCloseRequest() {  // the window system's close of the main window, now
    QCloseEvent close;
    QCoreApplication::sendEvent(WidgetOf(m_dlg->m_hWnd), &close);
  }
  int Questions() const {
    int n = 0;
    for (const SeenBox& b : m_boxes) n += b.caption == "Confirm";
    return n;
  }
};

// After a sweep the focus is on "&Find and Delete"; the user types the next name without
// clicking the name field. Its space must not press the button, nor its y answer a question.
TEST_F(UserSequence, TypingANewNameOnFindAndDeleteStartsNothing) {
  TempDrive c;
  c.Make({"Projects/Garden/Plan.txt", "my yearly.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  m_answerConfirm = [&](const std::string&) { return Questions() == 1 ? IDNO : IDYES; };
  Deletes deletes;
  std::string typed;
  int questionsBefore = -1, questionsAfter = -1;
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);  // asked once, answered No; "Searching Finished"
    m_dlg->GotoDlgCtrl(m_dlg->GetDlgItem(IDC_SEARCH));
    questionsBefore = Questions();
    TypeAtFocus("my yearly.txt");
    Drain();
    questionsAfter = Questions();
    typed = Text(IDC_FILE_NAME);
  });
  EXPECT_EQ(questionsBefore, 1);
  EXPECT_EQ(questionsAfter, 1) << "typing asked a question";
  EXPECT_TRUE(deletes.m_paths.empty()) << deletes.m_paths.front();
  EXPECT_TRUE(c.Exists("Projects/Garden/Plan.txt"));
  EXPECT_TRUE(c.Exists("my yearly.txt"));
  EXPECT_EQ(typed, "my yearly.txt");
  EXPECT_EQ(CountBoxes(kFinished), 1);
}

// Return pressed three times, 0.3 s apart, to stop a sweep without questions: the first
// press stops it, its note comes 0.15 s later, and neither later press may start a sweep.
TEST_F(UserSequence, ReturnThreeTimesToStopStartsNoNewSweep) {
  TempDrive c;
  for (int i = 1; i <= 8; ++i) c.Make({"m" + std::to_string(i) + "/Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  Deletes deletes;
  deletes.m_onDelete = [&](int n) {
    if (n == 1) PostKey(Qt::Key_Return);  // the first press
  };
  int pressesOnTheNote = 0;
  m_onBox = [&](const SeenBox& seen) {
    if (seen.text != kCanceled) return;
    AdvanceClock(std::chrono::milliseconds(150));  // the second press
    PressAtFocus(Qt::Key_Return);
    ++pressesOnTheNote;
    if (!ShowingMessageBox() || !ShowingMessageBox()->isVisible()) return;
    AdvanceClock(std::chrono::milliseconds(300));  // the third press
    PressAtFocus(Qt::Key_Return);
    ++pressesOnTheNote;
    // a note still showing is closed later by the scripted user's OK
  };
  INT_PTR result = Run([&] {
    Click(IDC_CONFIRM);
    TypeName("Plan.txt");
    QTest::keyClick(Widget(IDC_FILE_NAME), Qt::Key_Return);  // starts the sweep
    if (pressesOnTheNote < 2) {
      AdvanceClock(std::chrono::milliseconds(300));  // the third press, on the window
      PressAtFocus(Qt::Key_Return);
    }
    Drain();
  });
  EXPECT_EQ(deletes.m_paths.size(), 1u) << "files deleted after the first press";
  int left = 0;
  for (int i = 1; i <= 8; ++i) left += c.Exists("m" + std::to_string(i) + "/Plan.txt");
  EXPECT_EQ(left, 7);
  EXPECT_EQ(CountBoxes(kCanceled), 1);
  EXPECT_EQ(CountBoxes(kFinished), 0) << "a second sweep ran";
  EXPECT_EQ(result, kEndedByTest);
}

// Typing a name with the focus on "Confirm before deleting" leaves the box ticked (its
// space does not toggle it), the name lands in the field, and the next sweep asks.
TEST_F(UserSequence, TypingOnTheCheckBoxKeepsTheQuestion) {
  TempDrive c;
  c.Make({"my plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  m_answerConfirm = [](const std::string&) { return IDNO; };
  Deletes deletes;
  std::string typed;
  int check = -1;
  Run([&] {
    m_dlg->GotoDlgCtrl(m_dlg->GetDlgItem(IDC_CONFIRM));
    TypeAtFocus("my plan.txt");
    Drain();
    typed = Text(IDC_FILE_NAME);
    check = m_dlg->m_ctlConfirm.GetCheck();
    Click(IDC_SEARCH);
  });
  EXPECT_EQ(typed, "my plan.txt");
  EXPECT_EQ(check, int(BST_CHECKED)) << "typing toggled the check box";
  EXPECT_EQ(m_dlg->m_bConfirm, 1);
  EXPECT_EQ(Questions(), 1) << "the sweep did not ask";
  EXPECT_TRUE(deletes.m_paths.empty());
  EXPECT_TRUE(c.Exists("my plan.txt"));
}

// The window's close while the question is open answers it No and stops the sweep: the
// user's later Yes finds no box, no file goes, the note shows once and the program ends.
TEST_F(UserSequence, CloseWhileTheQuestionShowsStopsTheSweep) {
  TempDrive c;
  c.Make({"a/Plan.txt", "b/Plan.txt", "c/Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  m_answerConfirm = [&](const std::string&) {
    if (Questions() == 1) SendCloseRequest();
    return IDYES;  // the user answers Yes after the close
  };
  Deletes deletes;
  INT_PTR result = Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    Drain();
  });
  EXPECT_TRUE(deletes.m_paths.empty()) << deletes.m_paths.front();
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(CountBoxes(kCanceled), 1);
  EXPECT_EQ(CountBoxes(kFinished), 0);
  EXPECT_EQ(result, INT_PTR(IDCANCEL)) << "the program did not end";
}

// The question's own close (its window's close, even within its first half second) is
// its No: the file stays and the sweep goes on to its end.
TEST_F(UserSequence, TheQuestionsOwnCloseIsItsNo) {
  TempDrive c;
  c.Make({"a/Plan.txt", "b/Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  m_answerConfirm = [&](const std::string&) {
    QWidget* box = ShowingMessageBox();
    EXPECT_NE(box, nullptr);
    if (!box) return IDNO;
    QCloseEvent close;
    QCoreApplication::sendEvent(box, &close);
    return box->isVisible() ? IDNO : IDYES;  // a Yes the closed box can no longer take
  };
  Deletes deletes;
  INT_PTR result = Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
  });
  EXPECT_TRUE(deletes.m_paths.empty()) << deletes.m_paths.front();
  EXPECT_EQ(Questions(), 2);
  EXPECT_EQ(CountBoxes(kFinished), 1);
  EXPECT_EQ(CountBoxes(kCanceled), 0);
  EXPECT_EQ(result, kEndedByTest);
}

// A click on the main window while the question shows (the window manager makes the
// clicked window active) gives the activation back to the question, so N answers it.
TEST_F(UserSequence, AClickOnTheWindowDuringTheQuestionLeavesTheKeysToIt) {
  TempDrive c;
  c.Make({"Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  bool boxActive = false, answered = false;
  m_answerConfirm = [&](const std::string&) {
    auto* box = qobject_cast<QMessageBox*>(ShowingMessageBox());
    EXPECT_NE(box, nullptr);
    if (!box) return IDNO;
    PassInputGuard();
    QWidget* window = WidgetOf(m_dlg->m_hWnd);
    QWidget* list = Widget(IDC_RESULTS);
    window->activateWindow();  // what the window manager does on the click
    QApplication::setActiveWindow(window);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rect().center());
    Drain();
    boxActive = QApplication::activeWindow() == box;
    QWidget* focus = QApplication::focusWidget();
    if (focus) QTest::keyClick(focus, Qt::Key_N);
    answered = !box->isVisible() || box->button(QMessageBox::No)->isDown();
    return answered ? 0 : IDYES;  // N lost: Yes, which deletes the file
  };
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
  });
  EXPECT_TRUE(boxActive) << "the main window kept the activation";
  EXPECT_TRUE(answered) << "N did not reach the question";
  EXPECT_TRUE(c.Exists("Plan.txt"));
  EXPECT_EQ(Questions(), 1);
}

// The same rule for the About box opened over a running sweep: the close ends the box
// and stops; no file is deleted after it.
TEST_F(UserSequence, CloseWhileTheAboutBoxShowsOverASweepClosesItAndStops) {
  TempDrive c;
  c.Make({"a/Plan.txt", "b/Plan.txt", "c/Plan.txt", "d/Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  Deletes deletes;
  deletes.m_onDelete = [&](int n) {
    if (n == 1) ::PostMessage(m_dlg->m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);  // from its menu
  };
  int aboutIdles = 0;
  m_onDialog = [&](const ModalRequest& request) {
    EXPECT_EQ(request.templateId, IDD_ABOUTBOX);
    ++aboutIdles;
    if (request.idleCount == 1) {
      SendCloseRequest();
      return 0;
    }
    return IDOK;  // still open: the user closes it
  };
  INT_PTR result = Run([&] {
    Click(IDC_CONFIRM);
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    Drain();
  });
  EXPECT_EQ(aboutIdles, 1) << "the About box stayed open after the close";
  EXPECT_EQ(deletes.m_paths.size(), 1u);
  EXPECT_EQ(CountBoxes(kCanceled), 1);
  EXPECT_EQ(CountBoxes(kFinished), 0);
  EXPECT_EQ(result, INT_PTR(IDCANCEL));
}

}  // namespace

// Stopping a sweep from the window: a stop request made during the k-th delete leaves the
// k rows made so far and every later file in place, wherever in the sweep it comes, and
// the note is shown once; a close request made while the k-th question is open answers it
// No, so k-1 rows are left. Input that asks no stop (Alt+Enter, Shift+Alt+F4, another mouse
// button on "&Cancel", keys to another window, the question box included) lets the sweep
// run to its end.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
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
#include "tests/support/row_label.h"
#include "ui/stop_request.h"
#include "ui_fixture.h"

namespace {

constexpr char kFinished[] = "Searching Finished";
constexpr char kCanceled[] = "Operation canceled by the User";
constexpr int kMatches = 8;  // Plan.txt in each of m1 .. m8 of one top-level folder

// How the user asks to stop.
enum class Ask {
  kClick,       // mouse on "&Cancel"
  kSpace,       // Space on "&Cancel"
  kEnter,       // Enter
  kAltC,        // Alt+C, the caption's mnemonic
  kClose,       // the window system's close
  kEscape,      // Escape
  // two requests in one batch
  kClickThenClose,   // mouse on "&Cancel", then the window system's close
  kClickThenEscape,  // mouse on "&Cancel", then Escape
  kCloseThenClick,   // the window system's close, then mouse on "&Cancel"
  kAltF4Keys,        // Alt+F4 sent to the window as keys (no window manager took them)
};

// Where in the sweep the request comes.
enum class Where {
  kEarly,          // in C:'s only top-level folder; D: follows
  kLastFolder,     // in the last top-level folder of the last drive
  kQuestionNext,   // questions on: during the k-th delete, the next match would be asked
  kQuestionOpen,   // questions on: while the k-th question shows (sent at once)
};

struct StopCase {
  const char* name;  // the row's name
  Ask ask;           // the request
  Where where;       // where it comes
  int k;             // during the k-th delete (or question)
};

TOLVANE_ROW_PRINTS_ITS_LABEL(StopCase)

// Records every delete and runs a hook inside the n-th.
class DeleteLog {
 public:
  DeleteLog() {
    ObserveChanges([this](FileChange change, LPCSTR path) {
      m_paths.push_back(std::string(change == FileChange::kDelete ? "" : "other ") + path);
      if (m_onDelete) m_onDelete(int(m_paths.size()));
    });
  }
  ~DeleteLog() { ObserveChanges(nullptr); }
  DeleteLog(const DeleteLog&) = delete;
  DeleteLog& operator=(const DeleteLog&) = delete;

  std::vector<std::string> m_paths;       // every change, in order
  std::function<void(int n)> m_onDelete;  // runs inside the n-th change
};

// Two drives, the user's stop requests, the questions asked.
class StopFixture : public MainDialogTest {
 protected:
  // C: and D:; the matches lie in C:\Many (early), and D: then holds a match of its own,
  // or in D:\Last, the last drive's only top-level folder (last folder), after C:'s files
  // that do not match.
  void MakeDrives(Where where) {
    TempDrive& many = where == Where::kLastFolder ? m_d : m_c;
    std::string folder = where == Where::kLastFolder ? "Last/" : "Many/";
    for (int i = 1; i <= kMatches; ++i) many.Make({folder + "m" + std::to_string(i) + "/Plan.txt"});
    if (where == Where::kLastFolder) {
      m_c.Make({"Other/keep.txt", "keep.txt"});
    } else {
      m_d.Make({"Other/Plan.txt"});
    }
    UseDrives({{'C', DRIVE_FIXED, m_c.Root()}, {'D', DRIVE_FIXED, m_d.Root()}});
  }
  // Makes the request as the user would: queued for the window, or sent at once.
  void MakeRequest(Ask ask, bool atOnce) {
    QWidget* window = WidgetOf(m_dlg->m_hWnd);
    switch (ask) {
      case Ask::kClick: PostClick(IDC_SEARCH); break;
      case Ask::kSpace: PostKey(Qt::Key_Space); break;
      case Ask::kEnter: PostKey(Qt::Key_Return); break;
      case Ask::kAltC: PostKey(Qt::Key_C, Qt::AltModifier); break;
      case Ask::kEscape: PostKey(Qt::Key_Escape); break;
      case Ask::kClickThenClose:
        MakeRequest(Ask::kClick, atOnce);
        MakeRequest(Ask::kClose, atOnce);
        break;
      case Ask::kClickThenEscape:
        MakeRequest(Ask::kClick, atOnce);
        MakeRequest(Ask::kEscape, atOnce);
        break;
      case Ask::kCloseThenClick:
        MakeRequest(Ask::kClose, atOnce);
        MakeRequest(Ask::kClick, atOnce);
        break;
      case Ask::kAltF4Keys: {
        QWidget* to = Widget(IDC_SEARCH);
        auto post = [to](QEvent::Type type, int key, Qt::KeyboardModifiers mods) {
          QCoreApplication::postEvent(to, new QKeyEvent(type, key, mods));
        };
        post(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        post(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
        post(QEvent::KeyRelease, Qt::Key_F4, Qt::AltModifier);
        post(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        break;
      }
      case Ask::kClose:
        if (atOnce) {
          QCloseEvent close;
          QCoreApplication::sendEvent(window, &close);
        } else {
          PostCloseRequest();
        }
        break;
    }
  }
  int Questions() const {
    int n = 0;
    for (const SeenBox& b : m_boxes) n += b.caption == "Confirm";
    return n;
  }
  TempDrive m_c, m_d;
};

class StopRequestTest : public StopFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopRequestTest, KRowsAndEveryLaterFileStays) {
  const StopCase& k = GetParam();
  MakeDrives(k.where);
  bool questions = k.where == Where::kQuestionNext || k.where == Where::kQuestionOpen;
  DeleteLog deletes;
  int rowsAtRequest = -1;
  if (k.where == Where::kQuestionOpen) {
    m_onBox = [&](const SeenBox& box) {
      if (box.caption == "Confirm" && Questions() == k.k) {
        rowsAtRequest = m_dlg->m_ctlResults.GetItemCount();
        MakeRequest(k.ask, true);
      }
    };
  } else {
    deletes.m_onDelete = [&](int n) {
      if (n != k.k) return;
      rowsAtRequest = m_dlg->m_ctlResults.GetItemCount();
      MakeRequest(k.ask, false);
    };
  }
  std::vector<std::string> rows;
  INT_PTR result = Run([&] {
    if (!questions) Click(IDC_CONFIRM);
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    rows = Rows();
    EXPECT_EQ(Text(IDC_SEARCH), "&Find and Delete");
  });
  // the rows and the files: a close while the k-th question shows answers it No
  int made = k.where == Where::kQuestionOpen ? k.k - 1 : k.k;
  ASSERT_EQ(int(deletes.m_paths.size()), made) << "changes after the request";
  ASSERT_EQ(int(rows.size()), made);
  for (int i = 0; i < made; ++i) {
    EXPECT_EQ(rows[size_t(made - 1 - i)], deletes.m_paths[size_t(i)] + "| - deleted|1") << "row " << i;
  }
  EXPECT_EQ(rowsAtRequest, k.k - 1) << "the request came at another moment than meant";
  int left = 0;
  TempDrive& many = k.where == Where::kLastFolder ? m_d : m_c;
  std::string folder = k.where == Where::kLastFolder ? "Last/" : "Many/";
  for (int i = 1; i <= kMatches; ++i) left += many.Exists(folder + "m" + std::to_string(i) + "/Plan.txt");
  EXPECT_EQ(left, kMatches - made);
  if (k.where != Where::kLastFolder) {
    EXPECT_TRUE(m_d.Exists("Other/Plan.txt")) << "D: was swept";
  }
  // what the user saw
  EXPECT_EQ(CountBoxes(kCanceled), 1);
  EXPECT_EQ(CountBoxes(kFinished), 0);
  if (questions) {
    EXPECT_EQ(Questions(), k.k) << "a question came after the request";
  }
  bool ends = k.ask != Ask::kClick && k.ask != Ask::kSpace && k.ask != Ask::kEnter &&
              k.ask != Ask::kAltC;
  EXPECT_EQ(result, ends ? INT_PTR(IDCANCEL) : kEndedByTest);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StopRequestTest,
    ::testing::Values(
        StopCase{"ClickEarly", Ask::kClick, Where::kEarly, 1},
        StopCase{"SpaceEarly", Ask::kSpace, Where::kEarly, 2},
        StopCase{"EnterEarly", Ask::kEnter, Where::kEarly, 2},
        StopCase{"AltCEarly", Ask::kAltC, Where::kEarly, 3},
        StopCase{"CloseEarly", Ask::kClose, Where::kEarly, 1},
        StopCase{"EscapeEarly", Ask::kEscape, Where::kEarly, 2},
        StopCase{"ClickInTheLastFolder", Ask::kClick, Where::kLastFolder, 3},
        StopCase{"CloseInTheLastFolder", Ask::kClose, Where::kLastFolder, 3},
        StopCase{"EscapeInTheLastFolder", Ask::kEscape, Where::kLastFolder, 3},
        StopCase{"ClickInTheLastFolderLastDelete", Ask::kClick, Where::kLastFolder, kMatches},
        StopCase{"ClickBeforeAQuestion", Ask::kClick, Where::kQuestionNext, 2},
        StopCase{"CloseBeforeAQuestion", Ask::kClose, Where::kQuestionNext, 2},
        StopCase{"EscapeBeforeAQuestion", Ask::kEscape, Where::kQuestionNext, 2},
        StopCase{"CloseWhileAQuestionShows", Ask::kClose, Where::kQuestionOpen, 1},
        StopCase{"CloseWhileTheThirdQuestionShows", Ask::kClose, Where::kQuestionOpen, 3},
        StopCase{"CancelThenCloseEarly", Ask::kClickThenClose, Where::kEarly, 2},
        StopCase{"CancelThenEscapeEarly", Ask::kClickThenEscape, Where::kEarly, 2},
        StopCase{"CloseThenCancelEarly", Ask::kCloseThenClick, Where::kEarly, 2},
        StopCase{"CancelThenCloseInTheLastFolder", Ask::kClickThenClose, Where::kLastFolder, 3},
        StopCase{"CancelThenEscapeInTheLastFolder", Ask::kClickThenEscape, Where::kLastFolder, 4},
        StopCase{"CloseThenCancelInTheLastFolder", Ask::kCloseThenClick, Where::kLastFolder, 3},
        StopCase{"CancelThenCloseBeforeAQuestion", Ask::kClickThenClose, Where::kQuestionNext, 2},
        StopCase{"AltF4KeysEarly", Ask::kAltF4Keys, Where::kEarly, 2},
        StopCase{"AltF4KeysInTheLastFolder", Ask::kAltF4Keys, Where::kLastFolder, 3},
        StopCase{"AltF4KeysBeforeAQuestion", Ask::kAltF4Keys, Where::kQuestionNext, 2}),
    RowLabel());

// How the user dismisses the note.
enum class Dismiss { kReturn, kSpace, kEscape, kClickOk };

struct NoteCase {
  const char* name;  // the row's name
  Ask ask;           // the stop request, made during the second delete
  Dismiss dismiss;   // the key or click on the note
};

TOLVANE_ROW_PRINTS_ITS_LABEL(NoteCase)

class CanceledNote : public StopFixture, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(CanceledNote, TakesTheUsersKeyOrClick) {
  const NoteCase& n = GetParam();
  MakeDrives(Where::kEarly);
  DeleteLog deletes;
  deletes.m_onDelete = [&](int k) {
    if (k == 2) MakeRequest(n.ask, false);
  };
  bool shown = false, stayed = true;
  m_onBox = [&](const SeenBox& seen) {
    if (seen.text != kCanceled) return;
    auto* note = qobject_cast<QMessageBox*>(ShowingMessageBox());
    ASSERT_NE(note, nullptr);
    shown = true;
    note->activateWindow();
    QApplication::setActiveWindow(note);
    QWidget* focus = note->focusWidget() ? note->focusWidget() : note;
    PassInputGuard();  // the user reads the note first
    switch (n.dismiss) {
      case Dismiss::kReturn: QTest::keyClick(focus, Qt::Key_Return); break;
      case Dismiss::kSpace: QTest::keyClick(focus, Qt::Key_Space); break;
      case Dismiss::kEscape: QTest::keyClick(focus, Qt::Key_Escape); break;
      case Dismiss::kClickOk: QTest::mouseClick(note->button(QMessageBox::Ok), Qt::LeftButton); break;
    }
    stayed = note->isVisible();  // else the scripted answer would press OK
  };
  INT_PTR result = Run([&] {
    Click(IDC_CONFIRM);
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(stayed) << "the note did not take the user's answer";
  EXPECT_EQ(deletes.m_paths.size(), 2u);
  bool ends = n.ask != Ask::kClick;
  EXPECT_EQ(result, ends ? INT_PTR(IDCANCEL) : kEndedByTest);
}

INSTANTIATE_TEST_SUITE_P(
    Dismissals, CanceledNote,
    ::testing::Values(
        NoteCase{"ClickThenReturn", Ask::kClick, Dismiss::kReturn},
        NoteCase{"ClickThenSpace", Ask::kClick, Dismiss::kSpace},
        NoteCase{"ClickThenEscape", Ask::kClick, Dismiss::kEscape},
        NoteCase{"ClickThenClickOk", Ask::kClick, Dismiss::kClickOk},
        NoteCase{"CloseThenReturn", Ask::kClose, Dismiss::kReturn},
        NoteCase{"CloseThenSpace", Ask::kClose, Dismiss::kSpace},
        NoteCase{"CloseThenEscape", Ask::kClose, Dismiss::kEscape},
        NoteCase{"CloseThenClickOk", Ask::kClose, Dismiss::kClickOk},
        NoteCase{"EscapeThenReturn", Ask::kEscape, Dismiss::kReturn},
        NoteCase{"EscapeThenClickOk", Ask::kEscape, Dismiss::kClickOk},
        NoteCase{"AltF4KeysThenReturn", Ask::kAltF4Keys, Dismiss::kReturn},
        NoteCase{"AltF4KeysThenSpace", Ask::kAltF4Keys, Dismiss::kSpace},
        NoteCase{"AltF4KeysThenEscape", Ask::kAltF4Keys, Dismiss::kEscape},
        NoteCase{"AltF4KeysThenClickOk", Ask::kAltF4Keys, Dismiss::kClickOk},
        NoteCase{"CancelAndCloseThenReturn", Ask::kClickThenClose, Dismiss::kReturn}),
    RowLabel());

// A close request made while the cancel note shows (after the Cancel press, in a later
// batch) still ends the dialog once the sweep has unwound; the note is not shown again.
struct LaterCloseCase {
  const char* name;  // the row's name
  Where where;       // where the Cancel press comes
};

TOLVANE_ROW_PRINTS_ITS_LABEL(LaterCloseCase)

class LaterClose : public StopFixture, public ::testing::WithParamInterface<LaterCloseCase> {};

TEST_P(LaterClose, WhileTheCancelNoteShowsEndsTheDialog) {
  MakeDrives(GetParam().where);
  DeleteLog deletes;
  deletes.m_onDelete = [&](int k) {
    if (k == 2) MakeRequest(Ask::kClick, false);
  };
  m_onBox = [&](const SeenBox& seen) {
    if (seen.text == kCanceled) PostCloseRequest();
  };
  INT_PTR result = Run([&] {
    Click(IDC_CONFIRM);
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    Drain();  // what the dialog's loop would handle next
  });
  EXPECT_EQ(deletes.m_paths.size(), 2u);
  EXPECT_EQ(CountBoxes(kCanceled), 1);
  EXPECT_EQ(CountBoxes(kFinished), 0);
  EXPECT_EQ(result, INT_PTR(IDCANCEL)) << "the close request was lost";
}

INSTANTIATE_TEST_SUITE_P(Stops, LaterClose,
                         ::testing::Values(LaterCloseCase{"Early", Where::kEarly},
                                           LaterCloseCase{"InTheLastFolder", Where::kLastFolder}),
                         RowLabel());

// What the user does during a sweep that is no stop request.
enum class NotAStop {
  kAltEnter,             // Alt+Enter on "&Cancel"
  kShiftAltF4Keys,       // Shift+Alt+F4 sent to the window as keys
  kRightClick,           // right button on "&Cancel"
  kMiddleClick,          // middle button on "&Cancel"
  kEscapeToOtherWindow,  // Escape to another window of the program
  kEnterToOtherWindow,   // Enter to another window of the program
};

struct GoesOnCase {
  const char* name;  // the row's name
  NotAStop input;    // what the user does, during the second delete
};

TOLVANE_ROW_PRINTS_ITS_LABEL(GoesOnCase)

class SweepGoesOn : public StopFixture, public ::testing::WithParamInterface<GoesOnCase> {
 protected:
  void PostTo(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers mods) {
    QCoreApplication::postEvent(to, new QKeyEvent(type, key, mods));
  }
  void PostButton(QWidget* to, Qt::MouseButton button) {
    QPoint at = to->rect().center();
    QPoint global = to->mapToGlobal(at);
    QCoreApplication::postEvent(to, new QMouseEvent(QEvent::MouseButtonPress, at, global, button,
                                                    button, Qt::NoModifier));
    QCoreApplication::postEvent(to, new QMouseEvent(QEvent::MouseButtonRelease, at, global, button,
                                                    Qt::NoButton, Qt::NoModifier));
  }
  void Post(NotAStop input) {
    QWidget* cancel = Widget(IDC_SEARCH);
    Qt::KeyboardModifiers shiftAlt = Qt::ShiftModifier | Qt::AltModifier;
    switch (input) {
      case NotAStop::kAltEnter: PostKey(Qt::Key_Return, Qt::AltModifier); break;
      case NotAStop::kShiftAltF4Keys:
        PostTo(cancel, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        PostTo(cancel, QEvent::KeyPress, Qt::Key_Shift, shiftAlt);
        PostTo(cancel, QEvent::KeyPress, Qt::Key_F4, shiftAlt);
        PostTo(cancel, QEvent::KeyRelease, Qt::Key_F4, shiftAlt);
        PostTo(cancel, QEvent::KeyRelease, Qt::Key_Shift, Qt::AltModifier);
        PostTo(cancel, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        break;
      case NotAStop::kRightClick: PostButton(cancel, Qt::RightButton); break;
      case NotAStop::kMiddleClick: PostButton(cancel, Qt::MiddleButton); break;
      case NotAStop::kEscapeToOtherWindow:
        PostTo(m_otherButton, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        PostTo(m_otherButton, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        break;
      case NotAStop::kEnterToOtherWindow:
        PostTo(m_otherButton, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        PostTo(m_otherButton, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        break;
    }
  }
  QWidget m_other;  // another window of the program, with a button captioned as the dialog's
  QPushButton* m_otherButton = new QPushButton("&Cancel", &m_other);
};

TEST_P(SweepGoesOn, EveryMatchIsDeletedAndTheSweepFinishes) {
  MakeDrives(Where::kEarly);
  m_other.show();
  DeleteLog deletes;
  deletes.m_onDelete = [&](int n) {
    if (n == 2) Post(GetParam().input);
  };
  std::vector<std::string> rows;
  std::string caption;
  INT_PTR result = Run([&] {
    Click(IDC_CONFIRM);
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    rows = Rows();
    Drain();  // what the dialog's loop would handle next
    caption = Text(IDC_SEARCH);
  });
  EXPECT_EQ(int(deletes.m_paths.size()), kMatches + 1) << "the sweep stopped";
  EXPECT_EQ(int(rows.size()), kMatches + 1);
  EXPECT_FALSE(m_d.Exists("Other/Plan.txt")) << "D: was not swept";
  EXPECT_EQ(CountBoxes(kCanceled), 0);
  EXPECT_EQ(CountBoxes(kFinished), 1) << "not one sweep to its end";
  EXPECT_EQ(caption, "&Find and Delete");
  EXPECT_EQ(result, kEndedByTest);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SweepGoesOn,
    ::testing::Values(GoesOnCase{"AltEnter", NotAStop::kAltEnter},
                      GoesOnCase{"ShiftAltF4Keys", NotAStop::kShiftAltF4Keys},
                      GoesOnCase{"RightClickOnCancel", NotAStop::kRightClick},
                      GoesOnCase{"MiddleClickOnCancel", NotAStop::kMiddleClick},
                      GoesOnCase{"EscapeToAnotherWindow", NotAStop::kEscapeToOtherWindow},
                      GoesOnCase{"EnterToAnotherWindow", NotAStop::kEnterToOtherWindow}),
    RowLabel());

using QuestionBox = StopFixture;

TEST_F(QuestionBox, EscapeInsideItAnswersNoAndTheSweepGoesOn) {
  MakeDrives(Where::kEarly);
  int escaped = 0;
  m_answerConfirm = [&](const std::string&) {
    if (escaped++ > 0) return IDYES;
    QWidget* box = ShowingMessageBox();
    EXPECT_NE(box, nullptr);
    PassInputGuard();  // the user reads the question first
    if (box) QTest::keyClick(box, Qt::Key_Escape);
    return 0;  // the box is already answered
  };
  int rows = -1;
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    rows = m_dlg->m_ctlResults.GetItemCount();
  });
  EXPECT_EQ(Questions(), kMatches + 1);
  EXPECT_EQ(rows, kMatches) << "one match answered No";
  EXPECT_EQ(CountBoxes(kCanceled), 0);
  EXPECT_EQ(CountBoxes(kFinished), 1);
}

// The question box is a window of its own, though the dialog owns it: Enter and Escape in
// it answer the question (Yes, its default, and No) and ask nothing of the sweep.
TEST_F(QuestionBox, EnterAndEscapeInsideItAnswerItAndAreNoStop) {
  MakeDrives(Where::kEarly);
  int asked = 0;
  std::vector<std::string> answeredYes;
  m_answerConfirm = [&](const std::string& path) {
    if (++asked > 2) return IDYES;
    QWidget* box = ShowingMessageBox();
    EXPECT_NE(box, nullptr);
    if (!box) return IDNO;
    StopTargets targets{WidgetOf(m_dlg->m_hWnd), Widget(IDC_SEARCH), 'C'};
    QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
    for (QWidget* to : {box, focus}) {
      for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        EXPECT_EQ(int(StopRequestOf(targets, to, &press)), int(StopRequest::kNone))
            << "key " << key << " to the question box";
      }
    }
    if (asked == 1) answeredYes.push_back(path);
    PassInputGuard();  // the user reads the question first
    QTest::keyClick(focus, asked == 1 ? Qt::Key_Return : Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible()) << "the key did not answer the question";
    return 0;  // the box is already answered
  };
  std::vector<std::string> rows;
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    rows = Rows();
  });
  EXPECT_EQ(Questions(), kMatches + 1);
  ASSERT_EQ(int(rows.size()), kMatches) << "Enter answered Yes, Escape No";
  ASSERT_EQ(answeredYes.size(), 1u);
  EXPECT_EQ(rows.back(), answeredYes[0] + "| - deleted|1")
      << "the first row is the match Enter answered";
  EXPECT_EQ(CountBoxes(kCanceled), 0);
  EXPECT_EQ(CountBoxes(kFinished), 1);
}

}  // namespace

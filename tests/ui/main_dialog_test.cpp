// The main dialog as a user meets it: the initial state, refusals, sweeps with each kind
// of answer, and every way to stop a sweep or end the dialog.
#include <QApplication>
#include <QHelpEvent>
#include <QPixmap>
#include <QPushButton>
#include <QToolTip>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "platform/fs/base/file_services.h"
#include "platform/gui/controls/list_ctrl.h"
#include "platform/gui/controls/list_view_types.h"
#include "platform/gui/resources/icon.h"
#include "platform/gui/window/window_handle.h"
#include <chrono>
#include "platform/gui/dialog/message_box.h"
#include "platform/gui/window/menu.h"
#include "res/resource_ids.h"
#include "temp_drive.h"
#include "tests/support/row_label.h"
#include "ui_fixture.h"

namespace {

// The box texts are compared whole, so one changed letter in a note fails the tests. kDeleted
// starts with a space because it is the row's outcome text, which Rows() puts between bars:
// "D:\Docs\Plan.txt| - deleted|1".
constexpr char kFinished[] = "Searching Finished";
constexpr char kCanceled[] = "Operation canceled by the User";
constexpr char kEmptyName[] = "Type name of the file!";
constexpr char kDeleted[] = " - deleted";

using Initial = MainDialogTest;

// The counter's text is blank although m_nFound is already 0. A "0" on the screen therefore means
// that a search was started, which the refusal and no-drive tests rely on.
TEST_F(Initial, CounterBlankStatusDotsFocusOnCloseConfirmMarked) {
  Run([&] {
    EXPECT_EQ(Text(IDC_FOUND_COUNT), "");
    EXPECT_EQ(Text(IDC_STATUS), "...");
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_dlg->m_hWnd, IDOK)) << "focus is not on \"&Close\"";
    EXPECT_EQ(Text(IDC_SEARCH), "&Find and Delete");
    EXPECT_EQ(m_dlg->m_ctlConfirm.GetCheck(), int(BST_CHECKED));
    EXPECT_FALSE(Visible(IDC_WIPE));
    EXPECT_FALSE(Enabled(IDC_WIPE));
    EXPECT_FALSE(m_dlg->m_ctlAnimate.IsPlaying());
    EXPECT_EQ(m_dlg->m_bConfirm, 1);
    EXPECT_EQ(m_dlg->m_bWipe, 0);
    EXPECT_EQ(m_dlg->m_bSearching, 0);
    EXPECT_EQ(m_dlg->m_nFound, 0);
    EXPECT_EQ(m_dlg->m_ctlResults.GetItemCount(), 0);
  });
}


// ---- refusals

using Refusal = MainDialogTest;

// The refusal must undo what an earlier sweep left, so the test first makes one row and a count.
// It then empties the name with the keyboard and presses the button again.
TEST_F(Refusal, EmptyNameEmptiesTheListZeroesTheCounterAndSaysSo) {
  TempDrive c;
  c.Make({"Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  INT_PTR result = Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);  // a first sweep leaves a row and a count
    // A failed ASSERT inside the lambda returns from the lambda alone. The checks after Run are
    // still carried out, here and in the other tests.
    ASSERT_EQ(m_dlg->m_ctlResults.GetItemCount(), 1);
    FocusName();
    QTest::keyClick(Widget(IDC_FILE_NAME), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Widget(IDC_FILE_NAME), Qt::Key_Delete);
    ASSERT_EQ(Text(IDC_FILE_NAME), "");
    // The first sweep has already recorded its own boxes. Without this the size check below would
    // count them together with the refusal.
    m_boxes.clear();
    // The hook runs while the box is open, which is the one moment that shows the order: the list
    // and counter are reset first, then the message comes. Checks after Click could not tell the
    // two orders apart.
    m_onBox = [&](const SeenBox& box) {
      EXPECT_EQ(m_dlg->m_ctlResults.GetItemCount(), 0) << "list not emptied before the box";
      EXPECT_EQ(Text(IDC_FOUND_COUNT), "0");
      EXPECT_FALSE(box.sweeping);
    };
    Click(IDC_SEARCH);
    m_onBox = nullptr;
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, kEmptyName);
    EXPECT_EQ(m_boxes[0].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(m_boxes[0].caption, "ui_tests");
    EXPECT_TRUE(Enabled(IDC_FILE_NAME));
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_EQ(Text(IDC_SEARCH), "&Find and Delete");
    // a close request right afterwards ends the dialog without the note
    PostCloseRequest();
    // PostCloseRequest puts the request in the queue, and Drain lets the dialog handle it before
    // the body ends. Run then gives IDCANCEL instead of kEndedByTest.
    Drain();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(CountBoxes(kCanceled), 0);
}

// ---- sweeps to their end

// One answer policy and what it leaves behind.
struct SweepCase {
  const char* name;        // the row's name
  bool confirm;            // "Confirm before deleting" marked
  // Has no effect when confirm is false, since no question is asked then.
  int answer;              // the answer to every question
  // Counts boxes captioned "Confirm"; the note at the end is not among them.
  int questions;           // questions asked
  bool deleted;            // the matches are gone
};

TOLVANE_ROW_PRINTS_ITS_LABEL(SweepCase)

class FullSweep : public MainDialogTest, public ::testing::WithParamInterface<SweepCase> {};

// Four files match "plan.txt" without regard to case: three on C: at different depths and one on
// D:. The name must match as a whole, so Plan.txt.bak stays. The counter counts matches, not
// deletions, which is why it is 4 for the No row too.
TEST_P(FullSweep, RowsFilesCounterAndRestoredControls) {
  const SweepCase& k = GetParam();
  TempDrive c, d;
  c.Make({"Plan.txt", "keep.txt", "Work/PLAN.TXT", "Work/Old/plan.txt", "Work/notes.txt"});
  d.Make({"Docs/Plan.txt", "Docs/Plan.txt.bak"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}, {'D', DRIVE_FIXED, d.Root()}});
  m_answerConfirm = [&](const std::string&) { return k.answer; };
  QPixmap firstFrame, afterFrame;
  std::vector<std::string> rows;
  Run([&] {
    // Taken before the first sweep, as the reference for the picture taken after it. Equal
    // pictures show that the animation was stopped and also put back to its start.
    firstFrame = Widget(IDC_ANIMATE)->grab();
    if (!k.confirm) Click(IDC_CONFIRM);
    EXPECT_EQ(m_dlg->m_bConfirm, k.confirm ? 1 : 0);
    TypeName("plan.txt");
    // These checks describe the window in the middle of a sweep, so they run from the question's
    // hook. The caption test lets the final note through, since the controls are enabled again by
    // then.
    m_onBox = [&](const SeenBox& box) {
      if (box.caption != "Confirm") return;
      EXPECT_TRUE(box.sweeping);
      EXPECT_EQ(box.searchCaption, "&Cancel");
      EXPECT_FALSE(Enabled(IDC_CONFIRM));
      EXPECT_FALSE(Enabled(IDC_FILE_NAME));
      EXPECT_FALSE(Enabled(IDOK));
      EXPECT_TRUE(m_dlg->m_ctlAnimate.IsPlaying());
      EXPECT_EQ(box.type, MB_YESNO | MB_ICONQUESTION);
      // the status line shows the entry asked about: its full path, or its bare name at a root
      std::string path = box.text.substr(9, box.text.size() - 9 - 15);
      // The path is what remains of the question without its first 9 and last 15 characters.
      // substr(3) drops the drive part, so for C:\Plan.txt both "C:\Plan.txt" and "Plan.txt" pass.
      EXPECT_TRUE(box.status == path || path.substr(3) == box.status) << box.status << " / " << path;
    };
    // The whole sweep runs inside this click, questions and final note included. The lines below
    // therefore see the window as the finished sweep left it.
    Click(IDC_SEARCH);
    rows = Rows();
    afterFrame = Widget(IDC_ANIMATE)->grab();
    EXPECT_FALSE(m_dlg->m_ctlAnimate.IsPlaying());
    EXPECT_EQ(Text(IDC_FOUND_COUNT), "4");
    EXPECT_TRUE(Enabled(IDC_CONFIRM));
    EXPECT_TRUE(Enabled(IDC_FILE_NAME));
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_TRUE(Enabled(IDC_WIPE)) << "enabled after every sweep";
    EXPECT_FALSE(Visible(IDC_WIPE));
    EXPECT_EQ(Text(IDC_SEARCH), "&Find and Delete");
    // rfind with position 0 is a prefix test. D: is swept after C:, and its files lie in a folder,
    // so the last status is a full path on D: whichever file the listing gives last.
    EXPECT_EQ(Text(IDC_STATUS).rfind("D:\\", 0), 0u) << "the last entry examined: " << Text(IDC_STATUS);
  });
  EXPECT_EQ(afterFrame.toImage(), firstFrame.toImage()) << "animation not on its first frame";
  // questions and the end
  std::vector<std::string> questions;
  for (const SeenBox& b : m_boxes) {
    if (b.caption == "Confirm") questions.push_back(b.text);
  }
  EXPECT_EQ(int(questions.size()), k.questions);
  if (k.questions) {
    EXPECT_NE(std::find(questions.begin(), questions.end(), Question("C:\\Work\\Old\\plan.txt")),
              questions.end());
  }
  ASSERT_FALSE(m_boxes.empty());
  EXPECT_EQ(m_boxes.back().text, kFinished);
  EXPECT_EQ(m_boxes.back().caption, "ui_tests");
  EXPECT_EQ(m_boxes.back().type, UINT(MB_OK));
  // The finish note comes after the sweep has ended, unlike the cancel note, which opens while the
  // sweep is still on.
  EXPECT_FALSE(m_boxes.back().sweeping);
  EXPECT_EQ(m_boxes.back().searchCaption, "&Find and Delete") << "controls restored before the note";
  // files and rows
  for (const char* rel : {"Plan.txt", "Work/PLAN.TXT", "Work/Old/plan.txt"}) {
    EXPECT_EQ(c.Exists(rel), !k.deleted) << rel;
  }
  EXPECT_EQ(d.Exists("Docs/Plan.txt"), !k.deleted);
  EXPECT_TRUE(c.Exists("keep.txt"));
  EXPECT_TRUE(d.Exists("Docs/Plan.txt.bak"));
  if (k.deleted) {
    ASSERT_EQ(rows.size(), 4u);
    // The top row can be named exactly because D: comes last and holds a single match. The order
    // of the three rows from C: depends on the listing, so they are checked for their outcome
    // alone.
    EXPECT_EQ(rows.front(), std::string("D:\\Docs\\Plan.txt|") + kDeleted + "|1") << "newest on top";
    for (const std::string& row : rows) EXPECT_NE(row.find(std::string(kDeleted) + "|1"), std::string::npos) << row;
  } else {
    // A match answered No leaves no row, although it was counted.
    EXPECT_TRUE(rows.empty());
  }
  EXPECT_EQ(m_dlg->m_nFound, 4);
  // the window after the sweep (kept for a look after DoModal: the texts are in SeenBox)
  EXPECT_EQ(m_dlg->m_bSearching, 0);
}

// In the ConfirmOff row the 0 questions together with deleted files show that the sweep deletes
// without asking.
INSTANTIATE_TEST_SUITE_P(Answers, FullSweep,
                         ::testing::Values(SweepCase{"Yes", true, IDYES, 4, true},
                                           SweepCase{"No", true, IDNO, 4, false},
                                           SweepCase{"ConfirmOff", false, IDYES, 0, true}),
                         RowLabel());


// ---- stopping a sweep

// Two drives: C: holds two matches, one at its root and one in a directory, in whatever
// order the listing gives; D: holds several root entries, so its scan pumps events.
class Stopping : public MainDialogTest {
 protected:
  // This override replaces the base set-up, so it has to call it. The files make two matches on
  // each drive, four in all, and the counts in the tests below are derived from that.
  void SetUp() override {
    MainDialogTest::SetUp();
    m_c.Make({"Plan.txt", "a/Plan.txt", "a/b/other.txt"});
    m_d.Make({"d1.txt", "d2.txt", "d3.txt", "Plan.txt", "dsub/Plan.txt"});
    UseDrives({{'C', DRIVE_FIXED, m_c.Root()}, {'D', DRIVE_FIXED, m_d.Root()}});
  }
  // Each comparison adds 1 or 0. The count covers the boxes recorded so far, so a hook can also
  // call it in the middle of a sweep.
  int Questions() const {
    int n = 0;
    for (const SeenBox& b : m_boxes) n += b.caption == "Confirm";
    return n;
  }
  TempDrive m_c, m_d;
};

TEST_F(Stopping, CancelPressShowsTheNoteAtOnceKeepsRowsAndTheNextPressStartsAfresh) {
  // Limits the press to the first question. Without the flag the fresh sweep would be canceled as
  // well and would not reach its end.
  bool pressed = false;
  m_onBox = [&](const SeenBox& box) {
    if (box.caption == "Confirm" && !pressed) {
      pressed = true;
      PostClick(IDC_SEARCH);  // the user presses "&Cancel" while the question shows
    }
  };
  std::vector<std::string> rowsAfterCancel, freshRows;
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    rowsAfterCancel = Rows();
    EXPECT_EQ(Text(IDC_SEARCH), "&Find and Delete");
    EXPECT_TRUE(Enabled(IDC_FILE_NAME));
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_FALSE(m_dlg->m_ctlAnimate.IsPlaying());
    EXPECT_EQ(CountBoxes(kFinished), 0);
    // The two values must differ, so exactly one of the files is gone. Which one depends on the
    // order of the listing, and the test does not fix it.
    EXPECT_NE(m_c.Exists("Plan.txt"), m_c.Exists("a/Plan.txt")) << "exactly one match was reached";
    EXPECT_TRUE(m_d.Exists("Plan.txt"));
    // the next press starts a fresh sweep
    Click(IDC_SEARCH);
    freshRows = Rows();
  });
  // Makes sure that m_boxes[1] exists before it is read. Box 0 is the question and box 1 the
  // cancel note.
  ASSERT_GE(BoxTexts().size(), 2u);
  EXPECT_EQ(m_boxes[1].text, kCanceled);
  EXPECT_EQ(m_boxes[1].type, UINT(MB_OK));
  EXPECT_EQ(m_boxes[1].caption, "ui_tests");
  EXPECT_EQ(m_boxes[1].searchCaption, "&Cancel") << "the note comes at once, inside the sweep";
  EXPECT_EQ(rowsAfterCancel.size(), 1u) << "the row of the answered question stays";
  // the fresh sweep: the one match left on C: and both on D:, then the end
  ASSERT_EQ(BoxTexts().size(), 2u + 3u + 1u);
  EXPECT_EQ(m_boxes.back().text, kFinished);
  // Three new rows, not four: the row from the canceled sweep was removed when the fresh one
  // started.
  EXPECT_EQ(freshRows.size(), 3u) << "the fresh sweep cleared the earlier row";
  EXPECT_FALSE(m_c.Exists("Plan.txt"));
  EXPECT_FALSE(m_c.Exists("a/Plan.txt"));
  EXPECT_FALSE(m_d.Exists("dsub/Plan.txt"));
}

// The first click does not return until its sweep is over, so the second is handled by the sweep's
// own event pump, when the button reads "&Cancel". Handled later, it would start another sweep and
// leave finish notes. The name matches nothing, so no question gets in between.
TEST_F(Stopping, SecondClickOfADoubleClickCancelsAtTheFirstPump) {
  INT_PTR result = Run([&] {
    TypeName("nothing-matches.txt");
    PostClick(IDC_SEARCH);
    PostClick(IDC_SEARCH);  // waits in the queue while the first click sweeps
    Drain();
    EXPECT_EQ(Text(IDC_SEARCH), "&Find and Delete");
  });
  // Canceling stops the sweep but leaves the dialog open, so it is the test that ends it.
  EXPECT_EQ(result, kEndedByTest);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kCanceled});
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].searchCaption, "&Cancel");
}

TEST_F(Stopping, CloseRequestWaitingWhenTheSweepStartsStopsItBeforeAnyDeleteThenEndsTheDialog) {
  m_dlg->GetKeepAlive().SetInterval(std::chrono::nanoseconds(0));  // refresh at every entry
  // Stays -1 if the note never opens, so the check for 0 also proves that the note was shown.
  int deletedAtNote = -1;
  m_onBox = [&](const SeenBox& box) {
    // Each negated Exists adds 1 for a missing file, giving 0, 1 or 2 deletes on C: at the moment
    // of the note.
    if (box.text == kCanceled) deletedAtNote = !m_c.Exists("Plan.txt") + !m_c.Exists("a/Plan.txt");
  };
  INT_PTR result = Run([&] {
    Click(IDC_CONFIRM);  // no questions
    TypeName("Plan.txt");
    PostClick(IDC_SEARCH);
    PostCloseRequest();  // reaches the window at the sweep's first refresh or hand-over
    Drain();
    // Checked while the body is still running: the sweep has unwound and the close request has
    // already ended the modal loop.
    EXPECT_FALSE(m_dlg->IsModalLoopRunning()) << "the dialog did not end";
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kCanceled});
  EXPECT_EQ(deletedAtNote, 0) << "a delete came after the close request";
  EXPECT_TRUE(m_c.Exists("Plan.txt"));
  EXPECT_TRUE(m_c.Exists("a/Plan.txt"));
  EXPECT_TRUE(m_dlg->m_ctlResults.GetItemCount() == 0);
}

TEST_F(Stopping, CloseRequestWhenIdleEndsTheDialogWithoutANote) {
  INT_PTR result = Run([&] {
    PostCloseRequest();
    Drain();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(m_boxes.empty());
}

// Escape does what the Cancel press does and then ends the dialog too. The question already open
// still gets its answer, so one file goes and one row stays before the sweep stops.
TEST_F(Stopping, EscapeDuringASweepStopsItWithTheNoteOnceThenTheDialogEnds) {
  bool pressed = false;
  m_onBox = [&](const SeenBox& box) {
    if (box.caption == "Confirm" && !pressed) {
      pressed = true;
      PostKey(Qt::Key_Escape);  // reaches the main window once the question is answered
    }
  };
  std::vector<std::string> rows;
  INT_PTR result = Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    rows = Rows();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(Questions(), 1) << "a question came after Escape";
  EXPECT_EQ(rows.size(), 1u) << "the answered question's row stays";
  EXPECT_EQ(CountBoxes(kCanceled), 1);
  EXPECT_EQ(CountBoxes(kFinished), 0);
  ASSERT_FALSE(m_boxes.empty());
  EXPECT_EQ(m_boxes.back().text, kCanceled);
  EXPECT_TRUE(m_boxes.back().sweeping) << "the note comes inside the sweep";
  EXPECT_NE(m_c.Exists("Plan.txt"), m_c.Exists("a/Plan.txt")) << "exactly the answered match is gone";
  EXPECT_TRUE(m_d.Exists("Plan.txt"));
  EXPECT_TRUE(m_d.Exists("dsub/Plan.txt"));
}

TEST_F(Stopping, EscapeWhenIdleEndsTheDialogWithoutANote) {
  INT_PTR result = Run([&] {
    PostKey(Qt::Key_Escape);
    Drain();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(m_boxes.empty());
}

// Alt+Space is queued during the first question and handled once that is answered. The menu hook
// picks the About entry, the dialog hook inspects the open box and closes it with IDOK, and the
// sweep then goes on to the remaining matches.
TEST_F(Stopping, AboutBoxFromTheSystemMenuHoldsTheSweepUntilClosed) {
  bool asked = false;
  int questionsBeforeAbout = -1;
  std::vector<std::string> menuTexts;
  std::vector<UINT> menuIds;
  ModalRequest about;
  std::vector<std::string> aboutTexts;
  bool focusOnOk = false;
  m_onBox = [&](const SeenBox& box) {
    if (box.caption == "Confirm" && !asked) {
      asked = true;
      PostKey(Qt::Key_Space, Qt::AltModifier);  // the system menu
    }
  };
  m_onMenu = [&](const ModalRequest& menu) -> int {
    for (const CString& t : menu.itemTexts) menuTexts.push_back(t.Bytes());
    menuIds = menu.itemIds;
    // The value returned is the command the user is taken to have chosen from the menu.
    return IDM_ABOUTBOX;
  };
  m_onDialog = [&](const ModalRequest& request) -> int {
    // Copied out so that the template and caption can be checked after Run. Whatever needs the
    // live window is read here in the hook.
    about = request;
    questionsBeforeAbout = Questions();
    EXPECT_FALSE(::IsWindowEnabled(m_dlg->m_hWnd)) << "the main dialog takes input under the box";
    EXPECT_EQ(m_dlg->m_bSearching, 1);
    EXPECT_EQ(Text(IDC_SEARCH), "&Cancel");
    for (QWidget* w : WidgetOf(request.window)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // The handle comparison skips a child that resolves to the dialog itself, so the dialog's
      // caption is not collected as a control's text.
      if (CWnd* control = CWnd::FromHandle(HandleOfWidget(w)); control && control->m_hWnd != request.window) {
        CString text;
        control->GetWindowText(text);
        aboutTexts.push_back(text.Bytes());
      }
    }
    focusOnOk = ::GetFocus() == ::GetDlgItem(request.window, IDOK);
    return IDOK;
  };
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
  });
  ASSERT_EQ(about.templateId, IDD_ABOUTBOX);
  EXPECT_EQ(about.caption, "About Tolvane");
  EXPECT_TRUE(focusOnOk);
  for (const char* text : {"Tolvane Ver 1.0", "Written by Kestrin", "e-mail: kestrin@example.org", "OK"}) {
    EXPECT_NE(std::find(aboutTexts.begin(), aboutTexts.end(), text), aboutTexts.end()) << text;
  }
  // Two items are needed for the size() - 2 index below, which reads the id just before the About
  // entry. Id 0 marks the separator.
  ASSERT_GE(menuTexts.size(), 2u);
  EXPECT_EQ(menuTexts.back(), "&About Tolvane...");
  EXPECT_EQ(menuIds.back(), IDM_ABOUTBOX);
  EXPECT_EQ(menuIds[menuIds.size() - 2], 0u) << "a separator before the entry";
  EXPECT_GE(questionsBeforeAbout, 1);
  EXPECT_EQ(Questions(), 4) << "the sweep went on after the box";
  // With at least 1 and fewer than 4 questions asked by then, the box opened in the middle of the
  // sweep. The total of 4 shows that no match was lost by the pause.
  EXPECT_LT(questionsBeforeAbout, 4);
  EXPECT_EQ(m_boxes.back().text, kFinished);
}

// ---- the window's frame and the focus

TEST_F(Initial, FrameHasACaptionWithCloseOnlyAndIsNotResizable) {
  Run([&] {
    QWidget* window = WidgetOf(m_dlg->m_hWnd);
    Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes leave the window no other size to take.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "resizable";
    EXPECT_EQ(window->size(), window->minimumSize());
  });
}

// Tab from wherever the focus is until `id` has it.
void TabTo(HWND dialog, int id) {
  HWND control = ::GetDlgItem(dialog, id);
  for (int i = 0; i < 12 && ::GetFocus() != control; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(::GetFocus(), control) << "Tab never reached " << id;
}

// The caret stands still while a test grabs pictures, so a picture shows the focus or not,
// never a blink.
class SteadyCaret {
 public:
  SteadyCaret() : m_flashTime(QApplication::cursorFlashTime()) { QApplication::setCursorFlashTime(0); }
  ~SteadyCaret() { QApplication::setCursorFlashTime(m_flashTime); }

 private:
  int m_flashTime;  // what it was
};

// Every control that takes the focus shows it: its picture with the focus, reached by
// Tab, differs from its picture without. The counter shows it empty too, where no
// selected text can stand for a frame.
TEST_F(Initial, KeyboardFocusIsVisibleOnEveryControlThatTakesIt) {
  struct Stop {
    int id;               // the control
    const char* counter;  // the counter's text meanwhile
  };
  const Stop stops[] = {{IDOK, ""},          {IDC_FILE_NAME, ""}, {IDC_SEARCH, ""},  {IDC_FOUND_COUNT, ""},
                        {IDC_FOUND_COUNT, "4"}, {IDC_CONFIRM, ""},  {IDC_RESULTS, ""}, {IDC_ANIMATE, ""}};
  SteadyCaret steady;
  Run([&] {
    m_dlg->AddResultRow("C:\\a.txt", " - deleted", 1, "");  // a list shows the focus on a row
    for (const Stop& stop : stops) {
      SCOPED_TRACE(stop.id);
      m_dlg->SetDlgItemText(IDC_FOUND_COUNT, stop.counter);
      TabTo(m_dlg->m_hWnd, stop.id == IDOK ? IDC_SEARCH : IDOK);  // away
      const QImage without = Widget(stop.id)->grab().toImage();
      TabTo(m_dlg->m_hWnd, stop.id);
      const QImage with = Widget(stop.id)->grab().toImage();
      EXPECT_NE(with, without) << "the focus does not show";
      TabTo(m_dlg->m_hWnd, stop.id == IDOK ? IDC_SEARCH : IDOK);  // and away again: it goes
      EXPECT_EQ(Widget(stop.id)->grab().toImage(), without) << "the focus stays drawn";
    }
  });
}

// The default-button frame shows what Enter presses: the focused push button, else
// "&Find and Delete".
TEST_F(Initial, TheDefaultFrameIsOnTheFocusedPushButtonElseOnFindAndDelete) {
  struct Place {
    int focus;         // where the focus is
    bool closeFrame;   // Close wears the default frame
  };
  const Place places[] = {{IDOK, true},           {IDC_FILE_NAME, false}, {IDC_SEARCH, false},
                          {IDC_FOUND_COUNT, false}, {IDC_CONFIRM, false},  {IDC_RESULTS, false},
                          {IDC_ANIMATE, false},   {IDOK, true}};
  SteadyCaret steady;
  Run([&] {
    auto* close = qobject_cast<QPushButton*>(Widget(IDOK));
    auto* search = qobject_cast<QPushButton*>(Widget(IDC_SEARCH));
    ASSERT_TRUE(close && search);
    // at the start Close has the focus, and the frame
    ASSERT_EQ(::GetFocus(), ::GetDlgItem(m_dlg->m_hWnd, IDOK));
    EXPECT_TRUE(close->isDefault());
    EXPECT_FALSE(search->isDefault());
    QImage searchPlain, searchFramed;  // "&Find and Delete" without the focus, framed or not
    for (const Place& place : places) {
      SCOPED_TRACE(place.focus);
      TabTo(m_dlg->m_hWnd, place.focus);
      EXPECT_EQ(close->isDefault(), place.closeFrame);
      EXPECT_EQ(search->isDefault(), !place.closeFrame);
      if (place.focus == IDC_SEARCH) continue;
      const QImage picture = search->grab().toImage();
      QImage& seen = place.closeFrame ? searchPlain : searchFramed;
      if (seen.isNull()) seen = picture;
      EXPECT_EQ(picture, seen) << "one look for each of the two rules";
    }
    EXPECT_NE(searchPlain, searchFramed) << "the frame does not show";
    // the default button stays the dialog's: Enter in the name field presses it
    EXPECT_EQ(LOWORD(DWORD(m_dlg->SendMessage(DM_GETDEFID))), IDC_SEARCH);
    // a click on Close gives it the frame, as the keys do
    TabTo(m_dlg->m_hWnd, IDC_FILE_NAME);
    QTest::mousePress(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
    EXPECT_TRUE(close->isDefault());
    EXPECT_FALSE(search->isDefault());
    QTest::mouseRelease(close, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));  // let go outside: no press
    // the program moves the focus while another window is active: the frame follows
    QApplication::setActiveWindow(nullptr);
    m_dlg->GotoDlgCtrl(CWnd::FromHandle(::GetDlgItem(m_dlg->m_hWnd, IDC_CONFIRM)));
    ASSERT_EQ(WidgetOf(m_dlg->m_hWnd)->focusWidget(), Widget(IDC_CONFIRM));
    EXPECT_FALSE(close->isDefault());
    EXPECT_TRUE(search->isDefault());
  });
}

// ---- the results list's keys in the dialog

// The dialog leaves Ctrl with the arrows and Space to the list: the focus row moves alone,
// and Ctrl+Space selects the row it reached.
TEST_F(Initial, CtrlArrowsAndCtrlSpaceReachTheResultsList) {
  Run([&] {
    for (const char* path : {"C:\\a.txt", "C:\\b.txt", "C:\\c.txt"}) m_dlg->AddResultRow(path, " - deleted", 1, "");
    TabTo(m_dlg->m_hWnd, IDC_RESULTS);
    CListCtrl& list = m_dlg->m_ctlResults;
    struct Step {
      Qt::Key key;                     // pressed on the list
      Qt::KeyboardModifiers modifiers; // with
      int focused, selected;           // the focus row and the selected row after
    };
    const Step steps[] = {{Qt::Key_Down, Qt::NoModifier, 0, 0},
                          {Qt::Key_Down, Qt::ControlModifier, 1, 0},
                          {Qt::Key_Down, Qt::ControlModifier, 2, 0},
                          {Qt::Key_Space, Qt::ControlModifier, 2, 2},
                          {Qt::Key_Up, Qt::ControlModifier, 1, 2},
                          {Qt::Key_Space, Qt::ControlModifier, 1, 1},
                          {Qt::Key_Space, Qt::ControlModifier, 1, -1}};
    for (const Step& step : steps) {
      QTest::keyClick(Widget(IDC_RESULTS), step.key, step.modifiers);
      Drain();
      EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_dlg->m_hWnd, IDC_RESULTS));
      EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), step.focused);
      EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), step.selected);
    }
  });
}

// ---- tooltips of clipped rows

using RowTooltip = MainDialogTest;

TEST_F(RowTooltip, AClippedRowShowsPathAndOutcomeInFullAShortRowNone) {
  const std::string longPath = "C:\\" + std::string(60, 'p') + "\\Plan.txt";  // wider than Name, not the screen
  std::string tipLong, tipShort;
  Run([&] {
    m_dlg->AddResultRow("C:\a.txt", " - deleted", 1, "");
    m_dlg->AddResultRow(longPath, " - I/O error; not deleted", 0, "");  // now the top row
    tipShort = RowTip(m_dlg->m_ctlResults, 1);
    tipLong = RowTip(m_dlg->m_ctlResults, 0);
  });
  EXPECT_EQ(tipLong, longPath + "\n - I/O error; not deleted");
  EXPECT_EQ(tipShort, "");
}

// A failed row with a reason shows it under its texts, clipped or not; a row without one,
// and a deleted row, show no tooltip while nothing is clipped. The rows' texts stay as they
// are: the reason is in no column.
TEST_F(RowTooltip, AFailedRowTellsWhyUnderItsTextsAndNothingElseChanges) {
  const std::string failed = " - I/O error; not deleted";
  std::vector<std::string> tips;
  std::vector<std::string> rows;
  Run([&] {
    m_dlg->m_ctlResults.SendMessage(LVM_SETCOLUMNWIDTH, 0, 150);  // both columns whole, the outcome unclipped
    m_dlg->m_ctlResults.SendMessage(LVM_SETCOLUMNWIDTH, 1, 200);
    m_dlg->AddResultRow("C:\\Locked\\Plan.txt", failed, 0, "Permission denied");
    m_dlg->AddResultRow("C:\\Frozen\\Plan.txt", failed, 0, "Operation not permitted");
    m_dlg->AddResultRow("C:\\Plan.txt", " - deleted", 1, "Permission denied");  // no reason kept
    m_dlg->AddResultRow("C:\\Old.txt", failed, 0, "");
    for (int row = 0; row < 4; ++row) tips.push_back(RowTip(m_dlg->m_ctlResults, row));
    rows = Rows();
  });
  EXPECT_EQ(tips, (std::vector<std::string>{
                      "", "", "C:\\Frozen\\Plan.txt\n" + failed + "\nOperation not permitted",
                      "C:\\Locked\\Plan.txt\n" + failed + "\nPermission denied"}));
  EXPECT_EQ(rows, (std::vector<std::string>{"C:\\Old.txt|" + failed + "|0", "C:\\Plan.txt| - deleted|1",
                                            "C:\\Frozen\\Plan.txt|" + failed + "|0",
                                            "C:\\Locked\\Plan.txt|" + failed + "|0"}));
}

// The tooltip's window while one shows, else null.
QWidget* ShownTip() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel") && w->isVisible()) return w;
  return nullptr;
}

// A path wider than the screen: its tooltip folds onto further lines and stays on the
// screen whole, with every character of the path and in order.
TEST_F(RowTooltip, ATipWiderThanTheScreenIsFoldedWithinIt) {
  std::string separated = "C:\\";  // the longest path a row can hold, a folder every 9
  for (int i = 0; separated.size() < 259; ++i) separated += (i % 9 == 8) ? '\\' : char('a' + i % 26);
  const std::string unbroken = "C:\\" + std::string(250, 'q');  // one name, no separator
  for (const std::string& path : {separated, unbroken}) {
    SCOPED_TRACE(path);
    m_dlg = std::make_unique<CTolvaneDlg>();
    std::string tip;
    QRect tipRect, screenRect;
    int widest = 0;  // the widest line of the tip, in the tip's font
    Run([&] {
      m_dlg->AddResultRow(path, " - I/O error; not deleted", 0, "");
      tip = RowTip(m_dlg->m_ctlResults, 0);
      QWidget* label = ShownTip();
      ASSERT_NE(label, nullptr);
      tipRect = label->geometry();
      screenRect = label->screen()->geometry();
      for (const QString& line : QString::fromStdString(tip).split('\n'))
        widest = std::max(widest, QFontMetrics(QToolTip::font()).horizontalAdvance(line));
      QToolTip::hideText();
    });
    EXPECT_TRUE(screenRect.contains(tipRect)) << "the tip runs off the screen";
    EXPECT_LT(widest, screenRect.width());
    std::string joined = tip;
    joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
    EXPECT_EQ(joined, path + " - I/O error; not deleted") << "the tip lost or added text";
    EXPECT_GE(std::count(tip.begin(), tip.end(), '\n'), 2) << "the path was not folded";
  }
}

// ---- the status line

// The rows of ink in an image: each band of rows that hold a dark pixel, as [first, last]
// with the rightmost dark column of the band.
struct InkBand {
  // Both rows are inclusive, so a band one row high has first equal to last.
  int first, last, right;
};

// A row without a pixel darker than 128 ends the current band, and the next inked row opens a new
// one. Ink in rows 3 to 10 and 16 to 23 gives two bands, one for each line of text.
std::vector<InkBand> InkBands(const QImage& image) {
  std::vector<InkBand> bands;
  bool inBand = false;
  for (int y = 0; y < image.height(); ++y) {
    int right = -1;
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) right = x;
    }
    if (right < 0) {
      inBand = false;
      continue;
    }
    if (!inBand) bands.push_back({y, y, right});
    inBand = true;
    bands.back().last = y;
    // The band keeps the rightmost ink of all its rows, since a single row of pixels may miss the
    // last letter.
    bands.back().right = std::max(bands.back().right, right);
  }
  return bands;
}

using StatusLine = MainDialogTest;

TEST_F(StatusLine, ALongPathFillsBothLines) {
  std::string path = "C:\\";
  // Builds "C:\abcdefgh\jklmnopq\..." with a backslash at every ninth added character, until the
  // path is 259 characters long.
  for (int i = 0; path.size() < 259; ++i) path += (i % 9 == 8) ? '\\' : char('a' + i % 26);
  m_dlg->GetKeepAlive().SetInterval(std::chrono::nanoseconds(0));  // shown at once
  std::vector<InkBand> bands;
  int width = 0;
  Run([&] {
    m_dlg->SetStatusText(path.c_str());
    ASSERT_EQ(Text(IDC_STATUS), path);
    QImage image = Widget(IDC_STATUS)->grab().toImage();
    width = image.width();
    bands = InkBands(image);
  });
  ASSERT_EQ(bands.size(), 2u) << "the status line did not use both of its lines";
  // Measured against the control's own width: in a picture 400 pixels wide, both lines need ink
  // beyond column 300.
  for (const InkBand& band : bands) EXPECT_GT(band.right, width * 3 / 4) << "a line ends early";
}

// ---- machines without fixed drives

using NoFixedDrive = MainDialogTest;

// Each drive holds a file that would match, so a sweep of a removable, CD or network drive would
// show up as a row, a question or a missing file. The status keeps its dots because no entry was
// examined.
TEST_F(NoFixedDrive, SweepEndsAtOnceWithCounterZeroAndNoRows) {
  TempDrive usb, cd, net;
  usb.Make({"Plan.txt"});
  cd.Make({"Plan.txt"});
  net.Make({"Plan.txt"});
  UseDrives({{'D', DRIVE_REMOVABLE, usb.Root()}, {'E', DRIVE_CDROM, cd.Root()},
             {'F', DRIVE_REMOTE, net.Root()}});
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    EXPECT_EQ(Text(IDC_FOUND_COUNT), "0");
    EXPECT_EQ(m_dlg->m_ctlResults.GetItemCount(), 0);
    EXPECT_EQ(Text(IDC_STATUS), "...");
  });
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kFinished});
  EXPECT_TRUE(usb.Exists("Plan.txt"));
  EXPECT_TRUE(cd.Exists("Plan.txt"));
  EXPECT_TRUE(net.Exists("Plan.txt"));
}

}  // namespace

// Type-ahead: the question and the notes take no key or click until they have been shown
// for the input guard's time, a key held when they appeared acts only once pressed again,
// and their buttons look disabled meanwhile; an assistive tool's press is never held. After
// a sweep ended or a note closed, a key repeated within that time starts no new sweep; a
// click does. Time comes from the fixture's clock, which stands still unless moved.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <string>

#include "platform/fs/base/file_services.h"
#include "platform/gui/dialog/input_guard.h"
#include "platform/gui/dialog/message_box.h"
#include "platform/gui/window/window_handle.h"
#include "res/resource_ids.h"
#include "temp_drive.h"
#include "tests/support/row_label.h"
#include "ui_fixture.h"

namespace {

using std::chrono::milliseconds;

constexpr char kFinished[] = "Searching Finished";
constexpr milliseconds kEarly{100};   // well inside the guard
constexpr milliseconds kLate{550};    // past it

// The box showing now, made the active window as the window system does when it maps.
QMessageBox* ActiveBox() {
  auto* box = qobject_cast<QMessageBox*>(ShowingMessageBox());
  if (!box) return nullptr;
  box->activateWindow();
  QApplication::setActiveWindow(box);
  return box;
}

QWidget* FocusOf(QMessageBox* box) { return box->focusWidget() ? box->focusWidget() : box; }

// What the user does to the question, and when.
enum class Act { kKeyY, kKeyN, kReturn, kClickYes, kHeldY, kHeldYThenPressedAgain, kAccessiblePress };

struct TypeAheadCase {
  const char* name;    // the row's name
  Act act;             // what the user does
  milliseconds at;     // how long after the question showed
  bool answers;        // it answers the question
  bool deletes;        // the answer is Yes
};

TOLVANE_ROW_PRINTS_ITS_LABEL(TypeAheadCase)

// Sends one key event to w; autoRepeat as the window system marks a held key's repeats.
void SendKey(QWidget* w, QEvent::Type type, int key, const QString& text, bool autoRepeat) {
  QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
  QCoreApplication::sendEvent(w, &event);
}

void Act(QMessageBox* box, enum Act act) {
  QWidget* focus = FocusOf(box);
  switch (act) {
    case Act::kKeyY: QTest::keyClick(focus, Qt::Key_Y); break;
    case Act::kKeyN: QTest::keyClick(focus, Qt::Key_N); break;
    case Act::kReturn: QTest::keyClick(focus, Qt::Key_Return); break;
    case Act::kClickYes: QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); break;
    case Act::kHeldY:  // down since before the box: only its repeats arrive
      SendKey(focus, QEvent::KeyPress, Qt::Key_Y, "y", true);
      SendKey(focus, QEvent::KeyPress, Qt::Key_Y, "y", true);
      break;
    case Act::kHeldYThenPressedAgain:
      SendKey(focus, QEvent::KeyPress, Qt::Key_Y, "y", true);
      SendKey(focus, QEvent::KeyRelease, Qt::Key_Y, "y", false);
      QTest::keyClick(focus, Qt::Key_Y);
      break;
    case Act::kAccessiblePress: {
      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(box->button(QMessageBox::Yes));
      ASSERT_NE(button, nullptr);
      ASSERT_NE(button->actionInterface(), nullptr);
      button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      break;
    }
  }
}

// Whether the question took the act: closed, or its Yes or No on its way down (Y and N
// press their button as a click does, which lets go a moment later).
bool Answered(QMessageBox* box) {
  return !box->isVisible() || box->button(QMessageBox::Yes)->isDown() ||
         box->button(QMessageBox::No)->isDown();
}

class TypeAhead : public MainDialogTest, public ::testing::WithParamInterface<TypeAheadCase> {};

TEST_P(TypeAhead, TheQuestionTakesOnlyKeysAndClicksAfterTheGuard) {
  const TypeAheadCase& t = GetParam();
  TempDrive c;
  c.Make({"Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  bool answered = false, asked = false;
  m_answerConfirm = [&](const std::string&) {
    asked = true;
    QMessageBox* box = ActiveBox();
    EXPECT_NE(box, nullptr);
    if (!box) return IDNO;
    AdvanceClock(t.at);
    Act(box, t.act);
    answered = Answered(box);
    if (answered) return 0;
    PassInputGuard();  // not taken: the guard over, the responder answers No
    QTest::keyClick(FocusOf(box), Qt::Key_Shift);
    return IDNO;
  };
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
  });
  ASSERT_TRUE(asked);
  EXPECT_EQ(answered, t.answers);
  EXPECT_EQ(!c.Exists("Plan.txt"), t.deletes) << "Plan.txt deleted";
  EXPECT_EQ(CountBoxes(kFinished), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Question, TypeAhead,
    ::testing::Values(
        TypeAheadCase{"YAt100ms", Act::kKeyY, kEarly, false, false},
        TypeAheadCase{"ReturnAt100ms", Act::kReturn, kEarly, false, false},
        TypeAheadCase{"ClickOnYesAt100ms", Act::kClickYes, kEarly, false, false},
        TypeAheadCase{"YJustBeforeTheGuardEnds", Act::kKeyY, kInputGuardTime - milliseconds(1), false, false},
        TypeAheadCase{"YAfterTheGuard", Act::kKeyY, kLate, true, true},
        TypeAheadCase{"NAfterTheGuard", Act::kKeyN, kLate, true, false},
        TypeAheadCase{"ReturnAfterTheGuard", Act::kReturn, kLate, true, true},
        TypeAheadCase{"ClickOnYesAfterTheGuard", Act::kClickYes, kLate, true, true},
        TypeAheadCase{"HeldYAfterTheGuard", Act::kHeldY, kLate, false, false},
        TypeAheadCase{"HeldYReleasedAndPressedAgain", Act::kHeldYThenPressedAgain, kLate, true, true},
        TypeAheadCase{"AssistivePressAt0ms", Act::kAccessiblePress, milliseconds(0), true, true}),
    RowLabel());

// A note pressed Return on at once stays; the same Return after the guard closes it.
TEST_F(TypeAhead, TheNoteTakesReturnOnlyAfterTheGuard) {
  std::vector<bool> stayed;
  m_onBox = [&](const SeenBox& seen) {
    if (seen.text != "Type name of the file!") return;
    QMessageBox* box = ActiveBox();
    ASSERT_NE(box, nullptr);
    for (milliseconds step : {kEarly, kLate - kEarly}) {
      AdvanceClock(step);
      QTest::keyClick(FocusOf(box), Qt::Key_Return);
      stayed.push_back(box->isVisible());
    }
  };
  Run([&] { Click(IDC_SEARCH); });
  EXPECT_EQ(stayed, (std::vector<bool>{true, false}));
}

// Pixels of exactly `color` in `image`.
int CountPixels(const QImage& image, QColor color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == color;
  }
  return n;
}

// While the guard lasts the buttons' text is drawn in the disabled colour, and in the
// enabled colour once it is over.
TEST_F(TypeAhead, TheButtonsLookDisabledDuringTheGuard) {
  QImage guarded, after;
  QColor enabledText, disabledText;
  m_onBox = [&](const SeenBox& seen) {
    if (seen.text != "Type name of the file!") return;
    QMessageBox* box = ActiveBox();
    ASSERT_NE(box, nullptr);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    guarded = ok->grab().toImage();
    PassInputGuard();
    QTest::keyClick(FocusOf(box), Qt::Key_Shift);  // any event to the box after the time
    after = ok->grab().toImage();
    enabledText = ok->palette().color(QPalette::Active, QPalette::ButtonText);
    disabledText = ok->palette().color(QPalette::Disabled, QPalette::ButtonText);
  };
  Run([&] { Click(IDC_SEARCH); });
  ASSERT_FALSE(guarded.isNull());
  ASSERT_NE(enabledText, disabledText);
  EXPECT_EQ(CountPixels(guarded, enabledText), 0) << "enabled text during the guard";
  EXPECT_GT(CountPixels(guarded, disabledText), 0) << "no disabled text during the guard";
  EXPECT_GT(CountPixels(after, enabledText), 0) << "no enabled text after the guard";
  EXPECT_EQ(CountPixels(after, disabledText), 0) << "disabled text after the guard";
}

// ---- no restart from a repeated key

// How the user asks for the next sweep, and when.
enum class Start { kReturnOnTheButton, kSpaceOnTheButton, kReturnInTheField, kAltF, kClick };

struct RestartCase {
  const char* name;  // the row's name
  Start start;       // the press
  milliseconds at;   // how long after the first sweep's note closed
  bool sweeps;       // a second sweep runs
};

TOLVANE_ROW_PRINTS_ITS_LABEL(RestartCase)

class Restart : public MainDialogTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(Restart, AKeyRightAfterASweepStartsNone) {
  const RestartCase& r = GetParam();
  TempDrive c;
  c.Make({"Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  m_answerConfirm = [](const std::string&) { return IDNO; };
  int finishedBefore = -1;
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);  // the first sweep, its note answered at once
    finishedBefore = CountBoxes(kFinished);
    AdvanceClock(r.at);
    int focus = r.start == Start::kReturnInTheField ? IDC_FILE_NAME : IDC_SEARCH;
    m_dlg->GotoDlgCtrl(m_dlg->GetDlgItem(focus));
    QWidget* w = Widget(focus);
    w->activateWindow();
    QApplication::setActiveWindow(w->window());
    switch (r.start) {
      case Start::kReturnOnTheButton:
      case Start::kReturnInTheField: QTest::keyClick(w, Qt::Key_Return); break;
      case Start::kSpaceOnTheButton: QTest::keyClick(w, Qt::Key_Space); break;
      case Start::kAltF: QTest::keyClick(w, Qt::Key_F, Qt::AltModifier); break;
      case Start::kClick: Click(IDC_SEARCH); break;
    }
    Drain();
  });
  EXPECT_EQ(finishedBefore, 1);
  EXPECT_EQ(CountBoxes(kFinished), r.sweeps ? 2 : 1);
  EXPECT_TRUE(c.Exists("Plan.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Restart,
    ::testing::Values(
        RestartCase{"ReturnOnTheButtonAt300ms", Start::kReturnOnTheButton, milliseconds(300), false},
        RestartCase{"SpaceOnTheButtonAt300ms", Start::kSpaceOnTheButton, milliseconds(300), false},
        RestartCase{"ReturnInTheFieldAt300ms", Start::kReturnInTheField, milliseconds(300), false},
        RestartCase{"AltFAt300ms", Start::kAltF, milliseconds(300), false},
        RestartCase{"ClickAt0ms", Start::kClick, milliseconds(0), true},
        RestartCase{"ReturnOnTheButtonAfterTheGuard", Start::kReturnOnTheButton, kLate, true},
        RestartCase{"SpaceOnTheButtonAfterTheGuard", Start::kSpaceOnTheButton, kLate, true},
        RestartCase{"ReturnInTheFieldAfterTheGuard", Start::kReturnInTheField, kLate, true},
        RestartCase{"AltFAfterTheGuard", Start::kAltF, kLate, true}),
    RowLabel());

}  // namespace

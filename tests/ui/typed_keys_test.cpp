// Keys typed into the main dialog with the focus on each of its controls: a letter without
// Alt is never a mnemonic (no sweep, no end, no toggle of the check box), Alt with the
// caption's letter is, and the stop recognizer follows the same rule during a sweep. Text
// typed on a control that takes none lands in the name field, AltGr and input-method text
// too; Space keeps toggling the check box.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "platform/fs/base/file_services.h"
#include "res/resource_ids.h"
#include "temp_drive.h"
#include "tests/support/row_label.h"
#include "ui/stop_request.h"
#include "ui_fixture.h"

namespace {

constexpr char kFinished[] = "Searching Finished";

// One key typed at one focus, idle, and what must follow.
struct TypedKey {
  const char* name;  // the row's name
  int focus;         // the control that has the focus
  int key;           // Qt key
  int modifiers;     // Qt modifiers
  bool sweeps;       // a sweep runs (the file is gone, "Searching Finished")
  INT_PTR result;    // how the dialog ends (kEndedByTest: it goes on)
};

TOLVANE_ROW_PRINTS_ITS_LABEL(TypedKey)

constexpr int kAlt = Qt::AltModifier;

class TypedKeyTest : public MainDialogTest, public ::testing::WithParamInterface<TypedKey> {};

TEST_P(TypedKeyTest, OnlyAltMakesALetterAMnemonic) {
  const TypedKey& k = GetParam();
  TempDrive c;
  c.Make({"Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  int checkBefore = -1, checkAfter = -1;
  INT_PTR result = Run([&] {
    Click(IDC_CONFIRM);  // cleared: a sweep would delete without a question
    TypeName("Plan.txt");
    m_dlg->GotoDlgCtrl(m_dlg->GetDlgItem(k.focus));
    ASSERT_EQ(::GetFocus(), ::GetDlgItem(m_dlg->m_hWnd, k.focus));
    checkBefore = m_dlg->m_ctlConfirm.GetCheck();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k.key), Qt::KeyboardModifiers(k.modifiers));
    Drain();
    if (m_dlg->IsModalLoopRunning()) checkAfter = m_dlg->m_ctlConfirm.GetCheck();
  });
  EXPECT_EQ(!c.Exists("Plan.txt"), k.sweeps) << "Plan.txt deleted";
  EXPECT_EQ(CountBoxes(kFinished), k.sweeps ? 1 : 0);
  EXPECT_EQ(result, k.result);
  if (k.result == kEndedByTest) {
    EXPECT_EQ(checkAfter, checkBefore) << "the check box was toggled";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Idle, TypedKeyTest,
    ::testing::Values(
        // bare letters: never a press, wherever the focus is
        TypedKey{"FOnClose", IDOK, Qt::Key_F, 0, false, kEndedByTest},
        TypedKey{"COnClose", IDOK, Qt::Key_C, 0, false, kEndedByTest},
        TypedKey{"XOnClose", IDOK, Qt::Key_X, 0, false, kEndedByTest},
        TypedKey{"FOnTheCheckBox", IDC_CONFIRM, Qt::Key_F, 0, false, kEndedByTest},
        TypedKey{"COnTheCheckBox", IDC_CONFIRM, Qt::Key_C, 0, false, kEndedByTest},
        TypedKey{"XOnTheCheckBox", IDC_CONFIRM, Qt::Key_X, 0, false, kEndedByTest},
        TypedKey{"FOnFindAndDelete", IDC_SEARCH, Qt::Key_F, 0, false, kEndedByTest},
        TypedKey{"COnFindAndDelete", IDC_SEARCH, Qt::Key_C, 0, false, kEndedByTest},
        TypedKey{"XOnFindAndDelete", IDC_SEARCH, Qt::Key_X, 0, false, kEndedByTest},
        TypedKey{"FOnTheList", IDC_RESULTS, Qt::Key_F, 0, false, kEndedByTest},
        TypedKey{"COnTheList", IDC_RESULTS, Qt::Key_C, 0, false, kEndedByTest},
        TypedKey{"XOnTheList", IDC_RESULTS, Qt::Key_X, 0, false, kEndedByTest},
        TypedKey{"FInTheEdit", IDC_FILE_NAME, Qt::Key_F, 0, false, kEndedByTest},
        TypedKey{"CInTheEdit", IDC_FILE_NAME, Qt::Key_C, 0, false, kEndedByTest},
        TypedKey{"XInTheEdit", IDC_FILE_NAME, Qt::Key_X, 0, false, kEndedByTest},
        // with Alt: the captions' mnemonics
        TypedKey{"AltFOnClose", IDOK, Qt::Key_F, kAlt, true, kEndedByTest},
        TypedKey{"AltFOnTheCheckBox", IDC_CONFIRM, Qt::Key_F, kAlt, true, kEndedByTest},
        TypedKey{"AltFOnTheList", IDC_RESULTS, Qt::Key_F, kAlt, true, kEndedByTest},
        TypedKey{"AltFInTheEdit", IDC_FILE_NAME, Qt::Key_F, kAlt, true, kEndedByTest},
        TypedKey{"AltCOnTheCheckBox", IDC_CONFIRM, Qt::Key_C, kAlt, false, INT_PTR(IDOK)},
        TypedKey{"AltCInTheEdit", IDC_FILE_NAME, Qt::Key_C, kAlt, false, INT_PTR(IDOK)},
        TypedKey{"AltXDoesNothing", IDC_CONFIRM, Qt::Key_X, kAlt, false, kEndedByTest}),
    RowLabel());

// ---- text typed on a control that takes none goes to the name field

// How the text is typed.
enum class Typing {
  kKeys,         // one key click per character (Space included)
  kAltGr,        // AltGr+Q as some keyboards report it (Ctrl+Alt), producing "@"
  kInputMethod,  // an input method commits the text
  kCtrl,         // each character with Ctrl held
};

struct TypedTextCase {
  const char* name;   // the row's name
  int focus;          // the control that has the focus
  Typing typing;      // how
  const char* text;   // what is typed
  const char* field;  // the name field's text afterwards (it held "Plan.txt")
  bool toggles;       // the check box changes
};

TOLVANE_ROW_PRINTS_ITS_LABEL(TypedTextCase)

class TypedTextTest : public MainDialogTest, public ::testing::WithParamInterface<TypedTextCase> {};

TEST_P(TypedTextTest, LandsInTheNameField) {
  const TypedTextCase& t = GetParam();
  TempDrive c;
  c.Make({"Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  std::string field;
  int checkBefore = -1, checkAfter = -1;
  int focusAfter = 0;
  INT_PTR result = Run([&] {
    Click(IDC_CONFIRM);  // cleared: a sweep would delete without a question
    TypeName("Plan.txt");
    m_dlg->GotoDlgCtrl(m_dlg->GetDlgItem(t.focus));
    ASSERT_EQ(::GetFocus(), ::GetDlgItem(m_dlg->m_hWnd, t.focus));
    checkBefore = m_dlg->m_ctlConfirm.GetCheck();
    QString text = QString::fromUtf8(t.text);
    switch (t.typing) {
      case Typing::kKeys:
        for (QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        break;
      case Typing::kCtrl:  // with the text the keyboard layout gives it (Ctrl+1: "1")
        for (QChar ch : text) {
          QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (ch.unicode() - '0'), Qt::ControlModifier, QString(ch));
          QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        break;
      case Typing::kAltGr: {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, text);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        break;
      }
      case Typing::kInputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
        break;
      }
    }
    Drain();
    field = Text(IDC_FILE_NAME);
    checkAfter = m_dlg->m_ctlConfirm.GetCheck();
    focusAfter = ::GetDlgCtrlID(::GetFocus());
  });
  bool typed = std::string(t.field) != "Plan.txt";
  EXPECT_EQ(field, t.field);
  EXPECT_EQ(focusAfter, typed ? IDC_FILE_NAME : t.focus) << "the focus";
  EXPECT_EQ(checkAfter != checkBefore, t.toggles) << "the check box";
  EXPECT_TRUE(c.Exists("Plan.txt")) << "a sweep ran";
  EXPECT_EQ(CountBoxes(kFinished), 0);
  EXPECT_EQ(result, kEndedByTest);
}

INSTANTIATE_TEST_SUITE_P(
    Idle, TypedTextTest,
    ::testing::Values(
        TypedTextCase{"NameOnFindAndDelete", IDC_SEARCH, Typing::kKeys, "my yearly.txt", "my yearly.txt", false},
        TypedTextCase{"NameOnClose", IDOK, Typing::kKeys, "x y", "x y", false},
        TypedTextCase{"NameOnTheCheckBox", IDC_CONFIRM, Typing::kKeys, "my plan.txt", "my plan.txt", false},
        TypedTextCase{"NameOnTheList", IDC_RESULTS, Typing::kKeys, "a.txt", "a.txt", false},
        TypedTextCase{"NameOnTheCounter", IDC_FOUND_COUNT, Typing::kKeys, "b.txt", "b.txt", false},
        TypedTextCase{"NameOnTheAnimation", IDC_ANIMATE, Typing::kKeys, "c.txt", "c.txt", false},
        TypedTextCase{"DigitOnFindAndDelete", IDC_SEARCH, Typing::kKeys, "7", "7", false},
        TypedTextCase{"AltGrOnFindAndDelete", IDC_SEARCH, Typing::kAltGr, "@", "@", false},
        TypedTextCase{"InputMethodOnTheCheckBox", IDC_CONFIRM, Typing::kInputMethod, "\xC3\xB6.txt", "\xC3\xB6.txt", false},
        // shortcuts are not text
        TypedTextCase{"CtrlDigitOnFindAndDelete", IDC_SEARCH, Typing::kCtrl, "1", "Plan.txt", false},
        // Space alone keeps its meaning
        TypedTextCase{"SpaceOnTheCheckBoxToggles", IDC_CONFIRM, Typing::kKeys, " ", "Plan.txt", true}),
    RowLabel());

// ---- the stop recognizer alone, on a window of the same controls

enum class Target { kCancel, kEdit, kCheckBox, kList, kWindow };

// One event during a sweep and the request it makes.
struct StopEvent {
  const char* name;      // the row's name
  Target target;         // the widget the event goes to
  QEvent::Type type;     // KeyPress, MouseButtonPress or Close
  int key;               // Qt key (key presses)
  int modifiers;         // Qt modifiers
  StopRequest request;   // what it asks of the sweep
};

TOLVANE_ROW_PRINTS_ITS_LABEL(StopEvent)

class StopRecognizerTest : public ::testing::TestWithParam<StopEvent> {
 protected:
  QWidget* TargetOf(Target t) {
    switch (t) {
      case Target::kCancel: return m_cancel;
      case Target::kEdit: return m_edit;
      case Target::kCheckBox: return m_check;
      case Target::kList: return m_list;
      case Target::kWindow: return &m_window;
    }
    return nullptr;
  }
  QWidget m_window;
  QPushButton* m_cancel = new QPushButton("Cancel", &m_window);
  QLineEdit* m_edit = new QLineEdit(&m_window);
  QCheckBox* m_check = new QCheckBox("Confirm before deleting", &m_window);
  QWidget* m_list = new QWidget(&m_window);
};

TEST_P(StopRecognizerTest, TellsStopsFromOtherInput) {
  const StopEvent& e = GetParam();
  StopTargets targets{&m_window, m_cancel, 'C'};
  QWidget* target = TargetOf(e.target);
  auto mods = Qt::KeyboardModifiers(e.modifiers);
  QPoint at(2, 2);
  QKeyEvent key(QEvent::KeyPress, e.key, mods);
  QMouseEvent mouse(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, mods);
  QCloseEvent close;
  QEvent* event = e.type == QEvent::KeyPress ? static_cast<QEvent*>(&key)
                  : e.type == QEvent::Close  ? static_cast<QEvent*>(&close)
                                             : static_cast<QEvent*>(&mouse);
  EXPECT_EQ(int(StopRequestOf(targets, target, event)), int(e.request));
}

constexpr QEvent::Type kKey = QEvent::KeyPress;
constexpr QEvent::Type kClick = QEvent::MouseButtonPress;

INSTANTIATE_TEST_SUITE_P(
    Events, StopRecognizerTest,
    ::testing::Values(
        // stops
        StopEvent{"ClickOnCancel", Target::kCancel, kClick, 0, 0, StopRequest::kCancelPress},
        StopEvent{"SpaceOnCancel", Target::kCancel, kKey, Qt::Key_Space, 0, StopRequest::kCancelPress},
        StopEvent{"EnterInTheEdit", Target::kEdit, kKey, Qt::Key_Return, 0, StopRequest::kCancelPress},
        StopEvent{"AltCOnTheCheckBox", Target::kCheckBox, kKey, Qt::Key_C, kAlt, StopRequest::kCancelPress},
        StopEvent{"AltCOnCancel", Target::kCancel, kKey, Qt::Key_C, kAlt, StopRequest::kCancelPress},
        StopEvent{"CloseOfTheWindow", Target::kWindow, QEvent::Close, 0, 0, StopRequest::kClose},
        StopEvent{"AltF4OnTheList", Target::kList, kKey, Qt::Key_F4, kAlt, StopRequest::kClose},
        StopEvent{"AltF4OnCancel", Target::kCancel, kKey, Qt::Key_F4, kAlt, StopRequest::kClose},
        StopEvent{"EscapeOnTheList", Target::kList, kKey, Qt::Key_Escape, 0, StopRequest::kEscape},
        // no stops
        StopEvent{"AltEscape", Target::kCancel, kKey, Qt::Key_Escape, kAlt, StopRequest::kNone},
        StopEvent{"SpaceInTheEdit", Target::kEdit, kKey, Qt::Key_Space, 0, StopRequest::kNone},
        StopEvent{"SpaceOnTheCheckBox", Target::kCheckBox, kKey, Qt::Key_Space, 0, StopRequest::kNone},
        StopEvent{"TabOnCancel", Target::kCancel, kKey, Qt::Key_Tab, 0, StopRequest::kNone},
        StopEvent{"ClickInTheList", Target::kList, kClick, 0, 0, StopRequest::kNone},
        StopEvent{"BareXOnCancel", Target::kCancel, kKey, Qt::Key_X, 0, StopRequest::kNone},
        StopEvent{"BareCOnCancel", Target::kCancel, kKey, Qt::Key_C, 0, StopRequest::kNone},
        StopEvent{"F4Alone", Target::kCancel, kKey, Qt::Key_F4, 0, StopRequest::kNone},
        StopEvent{"CtrlEnter", Target::kEdit, kKey, Qt::Key_Return, Qt::ControlModifier,
                  StopRequest::kNone},
        StopEvent{"CloseOfAChild", Target::kList, QEvent::Close, 0, 0, StopRequest::kNone}),
    RowLabel());

}  // namespace

// Message boxes: texts, buttons, icons and caption as shown on the real box, answers,
// owner disabling, and a box inside a handler inside a modal dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "gui_fixture.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/dialog/message_box.h"
#include "test_dialog.h"

namespace {

// What the real box showed.
struct ShownBox {
  QString text;                          // its text
  QString title;                         // its caption
  QMessageBox::Icon icon;                // its icon
  QMessageBox::StandardButtons buttons;  // its buttons
  bool ownerEnabled;                     // the owner dialog took input meanwhile
};

class MessageBoxTest : public GuiTest {};

// One box and what it must look like.
struct BoxRow {
  const char* name;                      // what the row shows
  LPCSTR text;                           // given text
  LPCSTR caption;                        // given caption (null: the app's name)
  UINT type;                             // MB_ bits
  int answer;                            // the button pressed
  QMessageBox::Icon icon;                // expected icon
  QMessageBox::StandardButtons buttons;  // expected buttons
};

TEST_F(MessageBoxTest, BoxInsideAHandlerInsideAModalDialog) {
  const BoxRow rows[] = {
      {"question, yes", "Deleting C:\\Work\\Plan.txt\n Are you sure?", "Confirm",
       MB_YESNO | MB_ICONQUESTION, IDYES, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No},
      {"question, no", "Deleting x\n Are you sure?", "Confirm", MB_YESNO | MB_ICONQUESTION,
       IDNO, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
      {"information, app caption", "Type name of the file!", nullptr,
       MB_OK | MB_ICONINFORMATION, IDOK, QMessageBox::Information, QMessageBox::Ok},
      {"no icon, app caption", "Searching Finished", nullptr, MB_OK, IDOK, QMessageBox::NoIcon,
       QMessageBox::Ok},
  };
  for (const BoxRow& row : rows) {
    SCOPED_TRACE(row.name);
    CTestDlg dlg;
    int answer = 0;
    ShownBox shown{};
    m_onBox = [&](const ModalRequest& request) {
      EXPECT_EQ(request.window, dlg.m_hWnd) << "owned by the dialog";
      auto* box = qobject_cast<QMessageBox*>(ShowingMessageBox());
      ASSERT_NE(box, nullptr);
      shown = {box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
               dlg.IsWindowEnabled() != FALSE};
    };
    dlg.m_onGo = [&] { answer = dlg.MessageBox(row.text, row.caption, row.type); };
    m_boxAnswers = {row.answer};
    RunModal(dlg, [&] { PostClick(Item(dlg, IDC_GO)); });
    CString caption = row.caption ? row.caption : AfxGetApp()->m_pszAppName;
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, row.text);
    EXPECT_EQ(m_boxes[0].caption, caption);
    EXPECT_EQ(m_boxes[0].type, row.type);
    EXPECT_EQ(shown.text, QString::fromUtf8(row.text)) << "\\n stays a line break";
    EXPECT_EQ(shown.title, caption.ToDisplayText());
    EXPECT_EQ(shown.icon, row.icon);
    EXPECT_EQ(shown.buttons, row.buttons);
    EXPECT_FALSE(shown.ownerEnabled) << "the owner is disabled while its box shows";
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(dlg.m_log.back(), "go-end");
    m_boxes.clear();
  }
}

TEST_F(MessageBoxTest, OwnerTakesInputAgainAfterTheBox) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    m_boxAnswers = {IDOK};
    dlg.MessageBox("note");
    EXPECT_TRUE(dlg.IsWindowEnabled());
    dlg.m_log.clear();
    PostClick(Item(dlg, IDC_BASEONLY));
    DrainPending();
    EXPECT_EQ(dlg.m_log, std::vector<std::string>{"base-only"});
  });
}

TEST_F(MessageBoxTest, ClicksOnTheOwnerWhileItsBoxShowsAreNotDelivered) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    dlg.m_log.clear();
    m_onBox = [&](const ModalRequest&) {
      PostClick(Item(dlg, IDC_BASEONLY));
      DrainPending();
    };
    m_boxAnswers = {IDOK};
    dlg.MessageBox("hold");
    EXPECT_TRUE(dlg.m_log.empty());
  });
}

TEST_F(MessageBoxTest, NestedBoxesAnswerInOrder) {
  CTestDlg dlg;
  std::vector<int> answers;
  m_onBox = [&](const ModalRequest& request) {
    if (request.text == "outer") answers.push_back(AfxMessageBox("inner", MB_YESNO));
  };
  m_boxAnswers = {IDNO, IDOK};  // the inner box, opened while the outer shows, answers first
  RunModal(dlg, [&] { answers.push_back(dlg.MessageBox("outer")); });
  EXPECT_EQ(answers, (std::vector<int>{IDNO, IDOK}));
}

}  // namespace

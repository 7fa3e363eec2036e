// A name shows as what it is: a folder name with a control character, a bidirectional
// control, a byte that is not UTF-8 or a text that reads as an escape shows in its shown
// form (platform/utf8/shown_text.h) in the question, the status line, the row's tooltip
// and the accessible texts of the question, the status line and the row, and an '&' shows
// as itself; the file acted on and the row's copies keep the name's bytes. The question's
// long path wraps for the eye, but its accessible text has no break marks.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/fs/base/file_services.h"
#include "platform/gui/dialog/message_box.h"
#include "res/resource_ids.h"
#include "temp_drive.h"
#include "tests/support/row_label.h"
#include "ui_fixture.h"

namespace {

constexpr QChar kBreakMark(0x200B);  // where the window layer lets a long word wrap

struct ShownNameCase {
  const char* label;
  std::string folder;  // the name of the folder that holds Plan.txt, bytes
  const char* shown;   // how that name shows
};
TOLVANE_ROW_PRINTS_ITS_LABEL(ShownNameCase)

const ShownNameCase kShownNameCases[] = {
    {"tab", "a\tb", "a<U+0009>b"},
    {"newline", "a\n Are you sure?\nDeleting b", "a<U+000A> Are you sure?<U+000A>Deleting b"},
    {"escape", "a\x1b[8mb", "a<U+001B>[8mb"},
    {"delete", "a\x7f" "b", "a<U+007F>b"},
    {"right-to-left override", "a\xE2\x80\xAEtxt.exe", "a<U+202E>txt.exe"},
    {"not UTF-8", "Caf\xE9", "Caf<0xE9>"},
    {"literal escape", "a<U+000A>b", "a<U+003C>U+000A>b"},
    {"ampersand", "Tom & Jerry", "Tom & Jerry"},  // no mnemonic mark in the status line
    {"markup", "<b>bold<i>it", "<b>bold<i>it"},    // a tooltip draws markup: none drawn
};

// Every Name, Description and Value text in the accessible tree of `iface`, as UTF-8.
void CollectTexts(QAccessibleInterface* iface, std::vector<std::string>& texts) {
  if (!iface) return;
  for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
    const QString text = iface->text(t);
    if (!text.isEmpty()) texts.push_back(text.toStdString());
  }
  for (int i = 0; i < iface->childCount(); ++i) CollectTexts(iface->child(i), texts);
}

std::string NameOf(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).toStdString();
}

// What a tooltip of `text` shows: a text that looks like markup is drawn as markup.
QString Rendered(const QString& text) {
  if (!Qt::mightBeRichText(text)) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

// `text` without line breaks and break marks: a tooltip's lines run together.
std::string Unwrapped(QString text) {
  return text.remove(kBreakMark).remove(QLatin1Char('\n')).toStdString();
}

class ShownNames : public MainDialogTest, public ::testing::WithParamInterface<ShownNameCase> {};

TEST_P(ShownNames, QuestionStatusRowAndAccessibleTextsShowTheShownForm) {
  const ShownNameCase& k = GetParam();
  const std::string padding(90, 'p');  // a long path: the question wraps it, the row is clipped
  const std::string folder = padding + k.folder;
  const std::string raw = "C:\\" + folder + "\\Plan.txt";
  const std::string shown = "C:\\" + padding + k.shown + "\\Plan.txt";
  TempDrive c;
  c.Make({folder + "/Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});

  int questions = 0;
  m_onBox = [&](const SeenBox& box) {
    if (box.caption != "Confirm") return;
    ++questions;
    EXPECT_EQ(box.text, Question(shown));
    EXPECT_EQ(NameOf(Widget(IDC_STATUS)), shown) << "the status line as it shows";
    QWidget* question = ShowingMessageBox();
    ASSERT_NE(question, nullptr);
    auto* label = question->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->text().contains(kBreakMark)) << "the path does not wrap: nothing to test";
    std::vector<std::string> texts;
    CollectTexts(QAccessible::queryAccessibleInterface(question), texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), Question(shown)), texts.end())
        << "no accessible text reads the question";
    for (const std::string& text : texts)
      EXPECT_EQ(QString::fromStdString(text).indexOf(kBreakMark), -1) << "break marks in: " << text;
  };
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    EXPECT_EQ(questions, 1);
    // the file acted on and the row's bytes are the name's own
    EXPECT_FALSE(c.Exists(folder + "/Plan.txt"));
    ASSERT_EQ(Rows(), std::vector<std::string>{raw + "| - deleted|1"});
    // the status line as it shows, which is its accessible name
    EXPECT_EQ(NameOf(Widget(IDC_STATUS)), shown);
    // the row: its cell as assistive technology reads it, and its tooltip
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(Widget(IDC_RESULTS))->tableInterface();
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* cell = table->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), shown);
    EXPECT_EQ(cell->text(QAccessible::Name).indexOf(kBreakMark), -1);
    EXPECT_EQ(Unwrapped(Rendered(QString::fromStdString(RowTip(m_dlg->m_ctlResults, 0)))), shown + " - deleted");
    // Copy Row (Ctrl+C) copies the path as the row holds it
    m_dlg->m_ctlResults.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SetFocus(::GetDlgItem(m_dlg->m_hWnd, IDC_RESULTS));
    QTest::keyClick(Widget(IDC_RESULTS), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(raw + "\t - deleted"));
  });
}

INSTANTIATE_TEST_SUITE_P(Rows, ShownNames, ::testing::ValuesIn(kShownNameCases), RowLabel());

}  // namespace

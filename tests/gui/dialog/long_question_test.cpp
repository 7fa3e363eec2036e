// A question about a path of 259 bytes: the box shows every character of it inside its
// text area, within the screen's width, with both buttons on the screen. Run once at the
// screen's own scale and once more with QT_SCALE_FACTOR=2 (its own ctest entry).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <string>

#include "gui_fixture.h"
#include "platform/gui/dialog/message_box.h"
#include "test_dialog.h"

namespace {

// What the box's text label shows, measured on its own lines.
struct LabelLines {
  QString shown;        // the characters on its lines, break chances left out
  bool fitsWidth;       // no line is wider than the label
  bool fitsHeight;      // every line lies inside the label
  int lines;            // how many lines
};

// Lays the label's text out as a word-wrapping label does, at the label's own width.
LabelLines Measure(const QLabel& label) {
  QRect area = label.contentsRect();
  QTextLayout layout(label.text(), label.font());
  QTextOption option(label.alignment());
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  LabelLines result{QString(), true, true, 0};
  qreal y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(area.width());
    line.setPosition(QPointF(0, y));
    y += line.height();
    ++result.lines;
    result.fitsWidth = result.fitsWidth && line.naturalTextWidth() <= area.width() + 0.5;
    result.shown += label.text().mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  result.fitsHeight = y <= area.height() + 0.5;
  result.shown.remove(QChar(0x200B));
  result.shown.remove(QChar(QChar::LineSeparator));
  result.shown.remove(QChar(u'\n'));
  return result;
}

class LongQuestion : public GuiTest {};

TEST_F(LongQuestion, WholePathInsideTheBoxAndButtonsOnTheScreen) {
  std::string path = "C:\\";
  for (int i = 0; path.size() < 259; ++i) path += (i % 9 == 8) ? '\\' : char('a' + i % 26);
  path.resize(259);
  ASSERT_EQ(path.size(), 259u);
  const std::string question = "Deleting " + path + "\n Are you sure?";
  CTestDlg dlg;
  LabelLines lines{};
  QRect screen, box;
  std::vector<QRect> buttons;
  m_onBox = [&](const ModalRequest&) {
    auto* shown = qobject_cast<QMessageBox*>(ShowingMessageBox());
    ASSERT_NE(shown, nullptr);
    auto* label = shown->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    lines = Measure(*label);
    screen = shown->screen()->availableGeometry();
    box = shown->frameGeometry();
    for (QAbstractButton* b : shown->buttons()) buttons.push_back(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
  };
  m_boxAnswers = {IDNO};
  RunModal(dlg, [&] { dlg.MessageBox(question.c_str(), "Confirm", MB_YESNO | MB_ICONQUESTION); });
  QString expected = QString::fromStdString(question);
  expected.remove(QChar('\n'));
  EXPECT_EQ(lines.shown.toStdString(), expected.toStdString()) << "characters missing from the label's lines";
  EXPECT_TRUE(lines.fitsWidth) << "a line is wider than the label";
  EXPECT_TRUE(lines.fitsHeight) << "lines below the label's bottom";
  EXPECT_GT(lines.lines, 2) << "the path was not wrapped";
  EXPECT_LE(box.width(), screen.width() * 2 / 3 + 1) << "wider than two thirds of the screen";
  EXPECT_TRUE(screen.contains(box)) << "box off the screen";
  ASSERT_EQ(buttons.size(), 2u);
  for (const QRect& b : buttons) EXPECT_TRUE(screen.contains(b)) << "a button off the screen";
}

// The break marks are for the eye: the box's value and its label's name read the question
// as it was given.
TEST_F(LongQuestion, AssistiveTechnologyReadsThePathWithoutBreakMarks) {
  const std::string question = "Deleting C:\\" + std::string(200, 'p') + "\n Are you sure?";
  CTestDlg dlg;
  QString labelText, value, labelName;
  m_onBox = [&](const ModalRequest&) {
    auto* shown = qobject_cast<QMessageBox*>(ShowingMessageBox());
    ASSERT_NE(shown, nullptr);
    auto* label = shown->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    labelText = label->text();
    value = QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Value);
    labelName = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
  };
  m_boxAnswers = {IDNO};
  RunModal(dlg, [&] { dlg.MessageBox(question.c_str(), "Confirm", MB_YESNO | MB_ICONQUESTION); });
  ASSERT_TRUE(labelText.contains(QChar(0x200B))) << "the path does not wrap: nothing to test";
  EXPECT_EQ(value.toStdString(), question);
  EXPECT_EQ(labelName.toStdString(), question);
}

}  // namespace

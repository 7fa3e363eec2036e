// Lines folded to a width: where they break, that every line fits, and that folding
// only adds line breaks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "platform/gui/text/fold_lines.h"

namespace {

struct FoldCase {
  const char* name;      // what the case shows
  QString text;          // the text folded
  QString widestText;    // the width: this text's, plus one pixel
  QStringList expected;  // the lines; empty: three or more, each fitting
  bool firstOnly = false;  // `expected` holds the first line only
};

TEST(FoldLinesTest, LinesTooWideBreakAfterSeparatorsElseBetweenGraphemesAndOnlyBreaksAreAdded) {
  const QString acute = QString::fromUtf8("e\xcc\x81");  // e and a combining accent: one grapheme
  const QString flag = QString::fromUtf8("\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa");  // two regional indicators: one
  const FoldCase cases[] = {
      {"fits", "C:\\Plan.txt", "C:\\Plan.txt", {"C:\\Plan.txt"}},
      {"each_line_on_its_own", "C:\\abc\\Plan.txt\n - deleted", "C:\\abc\\Plan.txt",
       {"C:\\abc\\Plan.txt", " - deleted"}},
      {"after_the_separators", "abcde\\abcde\\abcde\\abcde\\Plan.txt", "abcde\\abcde\\ab",
       {"abcde\\abcde\\", "abcde\\abcde\\", "Plan.txt"}},
      {"blanks_too", "my yearly plan.txt", "my yearly pl", {"my yearly ", "plan.txt"}},
      {"not_for_a_short_first_piece", "C:\\" + QString(30, 'p'), "C:\\" + QString(10, 'p'),
       {"C:\\" + QString(10, 'p')}, true},
      {"no_separator_far_enough_back", "C:\\" + QString(60, 'p'), QString(20, 'p'), {}},
      {"accents_whole", acute.repeated(40), acute.repeated(7), {}},
      {"flags_whole", flag.repeated(30), flag.repeated(7), {}},
  };
  const QFontMetrics metrics(QApplication::font());
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int widest = metrics.horizontalAdvance(c.widestText) + 1;
    const QString folded = FoldedToWidth(c.text, metrics, widest);
    const QStringList lines = folded.split('\n');
    if (c.firstOnly) EXPECT_EQ(lines.first(), c.expected.first());
    else if (!c.expected.isEmpty()) EXPECT_EQ(lines, c.expected);
    else EXPECT_GE(lines.size(), 3);  // about three widths' worth
    for (const QString& line : lines) {
      EXPECT_LE(metrics.horizontalAdvance(line), widest) << line.toStdString();
      EXPECT_FALSE(line.startsWith(QChar(0x0301))) << "a grapheme was split";
      if (c.text.startsWith(flag)) {
        EXPECT_TRUE(line.size() % flag.size() == 0 && line.startsWith(flag)) << "a flag was split";
      }
    }
    QString joined = folded;
    joined.remove('\n');
    QString original = c.text;
    original.remove('\n');
    EXPECT_EQ(joined, original);
  }
}

}  // namespace

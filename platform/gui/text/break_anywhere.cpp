// Break chances between graphemes of the words too wide for a line.
#include "platform/gui/text/break_anywhere.h"

#include <QTextBoundaryFinder>

namespace {

constexpr QChar kZeroWidthSpace(0x200B);  // a break chance that shows nothing

// `word` with a break chance between every two graphemes.
QString Broken(const QString& word) {
  QString out;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
  qsizetype start = 0;
  for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
    if (start > 0) out.append(kZeroWidthSpace);
    out.append(word.mid(start, end - start));
    start = end;
  }
  return out;
}

}  // namespace

QString WithBreaksAnywhere(const QString& text, const QFontMetrics& metrics, int widest) {
  QString out;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    bool blank = text[start].isSpace();
    while (end < text.size() && text[end].isSpace() == blank) ++end;
    QString run = text.mid(start, end - start);
    out += !blank && metrics.horizontalAdvance(run) > widest ? Broken(run) : run;
    start = end;
  }
  return out;
}

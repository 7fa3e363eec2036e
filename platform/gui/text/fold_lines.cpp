// Lines too wide folded at separators, or between graphemes.
#include "platform/gui/text/fold_lines.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

bool IsBreakAfter(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/') || c.isSpace(); }

// Where to cut the full line `piece`: after its last separator when the part before it is
// at least a third of the width, else all of it.
qsizetype CutOf(const QString& piece, const QFontMetrics& metrics, int widest) {
  for (qsizetype i = piece.size(); i > 0; --i) {
    if (!IsBreakAfter(piece[i - 1])) continue;
    return metrics.horizontalAdvance(piece.left(i)) >= widest / 3 ? i : piece.size();
  }
  return piece.size();
}

// One line, folded.
QString FoldedLine(const QString& line, const QFontMetrics& metrics, int widest) {
  if (metrics.horizontalAdvance(line) <= widest) return line;
  QStringList out;
  QString piece;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
  qsizetype start = 0;
  for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
    const QString grapheme = line.mid(start, end - start);
    start = end;
    while (!piece.isEmpty() && metrics.horizontalAdvance(piece + grapheme) > widest) {
      const qsizetype cut = CutOf(piece, metrics, widest);
      out << piece.left(cut);
      piece = piece.mid(cut);
    }
    piece += grapheme;
  }
  out << piece;
  return out.join(QLatin1Char('\n'));
}

}  // namespace

QString FoldedToWidth(const QString& text, const QFontMetrics& metrics, int widest) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) line = FoldedLine(line, metrics, widest);
  return lines.join(QLatin1Char('\n'));
}

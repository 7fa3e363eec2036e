// Text folded into lines no wider than a width, for windows that cannot wrap it
// themselves (a tooltip wraps only at blanks, and a path has none): each line too wide is
// broken into lines that fit, after the last path separator or blank that keeps the
// piece at least a third of the width, else between two graphemes where the line is
// full. Lines that fit stay as they are; no character is added but the line breaks.
#pragma once

#include <QFontMetrics>
#include <QString>

// `text` with '\n' breaks such that no line is wider than `widest` pixels in `metrics`
// (a single grapheme wider than that stays whole on its own line).
QString FoldedToWidth(const QString& text, const QFontMetrics& metrics, int widest);

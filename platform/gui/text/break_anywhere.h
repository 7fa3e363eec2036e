// Text that may wrap at any character: inside every word (a run without blanks) too wide
// to be shown on one line, a zero-width space between every two graphemes, so that a
// word-wrapping label breaks a long path where the line is full instead of overflowing.
// Shorter words, blanks and line breaks stay as they are.
#pragma once

#include <QFontMetrics>
#include <QString>

// `text` with break chances inside each word wider than `widest` pixels in `metrics`.
QString WithBreaksAnywhere(const QString& text, const QFontMetrics& metrics, int widest);

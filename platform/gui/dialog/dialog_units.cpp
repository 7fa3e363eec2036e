// Dialog units converted to pixels with the dialog font's average character size.
#include "platform/gui/dialog/dialog_units.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/gui/base/win_styles.h"
#include "platform/gui/dialog/dialog_template.h"

namespace {

// a * b / c rounded to the nearest, as the platform's MulDiv.
int MulDiv(int a, int b, int c) {
  long long product = static_cast<long long>(a) * b;
  long long half = c / 2;
  return int(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

QFont DialogFont(const DialogTemplate& dialog) {
  QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (!(dialog.style & DS_SETFONT) || !dialog.fontName) return desktop;
  QFont font(QString::fromUtf8(dialog.fontName));
  font.setPointSize(dialog.pointSize > 0 ? dialog.pointSize : 8);
  if (dialog.weight >= 600) font.setBold(true);
  font.setItalic(dialog.italic);
  if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) != 0) {
    font.setFamily(QFontInfo(desktop).family());  // the face is missing: the desktop's sans font
    font.setStyleHint(QFont::SansSerif);
  }
  return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  static const QString kSample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  int width = (metrics.horizontalAdvance(kSample) / 26 + 1) / 2;
  return DialogBaseUnits{width > 0 ? width : 1, metrics.height() > 0 ? metrics.height() : 1};
}

RECT DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
  int left = MulDiv(x, units.cx, 4), top = MulDiv(y, units.cy, 8);
  return RECT{left, top, left + MulDiv(cx, units.cx, 4), top + MulDiv(cy, units.cy, 8)};
}

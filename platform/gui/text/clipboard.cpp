// Plain-text clipboard over Qt's clipboard.
#include "platform/gui/text/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

BOOL SetClipboardText(const CString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return FALSE;
  // The clipboard takes a QString, so the bytes are decoded as UTF-8 first.
  clipboard->setText(text.ToDisplayText());
  return TRUE;
}

// Fixing the desktop names of the program's windows at start-up.
#include "platform/gui/app/desktop_identity.h"

#include <QGuiApplication>
#include <QString>

void ApplyDesktopIdentity() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::setApplicationName(QString::fromLatin1(kDesktopWindowClass));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
}

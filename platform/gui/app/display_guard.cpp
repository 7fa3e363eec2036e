// DisplayGuard: Qt's failure to open a display turned into one line and exit status 1.
#include "platform/gui/app/display_guard.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

// One warning held while the guard is armed.
struct HeldMessage {
  QtMsgType type;       // its kind
  QByteArray category;  // its logging category
  QString text;         // its text
};

QtMessageHandler g_previous = nullptr;   // the handler before the guard
std::string g_name;                      // the program's name for the failure line
std::vector<HeldMessage>* g_held = nullptr;  // the platform's warnings so far

void Guarded(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::string line = DisplayGuard::FailureLine(g_name) + "\n";
    ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    static_cast<void>(written);
    ::_exit(1);  // no abort, no core dump
  }
  if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0) {
    g_held->push_back(HeldMessage{type, QByteArray(context.category), text});
    return;
  }
  if (g_previous) g_previous(type, context, text);
}

}  // namespace

DisplayGuard::DisplayGuard(const char* argv0) {
  g_name = std::filesystem::path(argv0 && *argv0 ? argv0 : "Tolvane").filename();
  g_held = new std::vector<HeldMessage>;
  g_previous = qInstallMessageHandler(Guarded);
}

DisplayGuard::~DisplayGuard() { Release(); }

void DisplayGuard::Release() {
  if (!g_held) return;
  qInstallMessageHandler(g_previous);
  std::vector<HeldMessage>* held = g_held;
  g_held = nullptr;
  for (const HeldMessage& m : *held) {
    QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
    if (g_previous) {
      g_previous(m.type, context, m.text);
    } else {
      qt_message_output(m.type, context, m.text);
    }
  }
  delete held;
}

std::string DisplayGuard::FailureLine(const std::string& name) {
  return name + ": cannot open a display; run it from a desktop session "
                "(DISPLAY or WAYLAND_DISPLAY must name a running display)";
}

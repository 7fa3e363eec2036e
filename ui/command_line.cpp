// The usage and version texts, the options Qt reads itself, and the check of the whole line.
#include "ui/command_line.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "res/version_info.h"

namespace {

// The program's own exit statuses.
constexpr int kAnswered = 0;   // help or version written
constexpr int kMisused = 2;    // a wrong command line

// One option QApplication reads from the command line itself.
struct QtOption {
  const char* name;   // as typed: "-style"
  const char* value;  // the value that follows it, as --help names it; nullptr: none
  const char* what;   // what it does, for --help
};

const QtOption kQtOptions[] = {
    {"-platform", "NAME", "the window system (xcb, wayland, offscreen, ...)"},
    {"-platformpluginpath", "PATH", "where to look for window system plugins"},
    {"-platformtheme", "NAME", "the desktop theme plugin"},
    {"-plugin", "NAME", "an input plugin to load"},
    {"-display", "DISPLAY", "the X display to use (xcb)"},
    {"-name", "NAME", "the window's X resource name (xcb)"},
    {"-visual", "ID", "the X visual to use (xcb)"},
    {"-geometry", "GEOMETRY", "the window's size and place (xcb)"},
    {"-qwindowgeometry", "GEOMETRY", "the window's size and place"},
    {"-title", "TITLE", "the window's title (xcb)"},
    {"-qwindowtitle", "TITLE", "the window's title"},
    {"-icon", "FILE", "the window's icon (xcb)"},
    {"-qwindowicon", "FILE", "the window's icon"},
    {"-session", "ID", "the desktop session to restore (session managers)"},
    {"-style", "STYLE", "the widget style (also -style=STYLE)"},
    {"-stylesheet", "FILE", "a style sheet (also -stylesheet=FILE)"},
    {"-reverse", nullptr, "lay the window out right to left"},
    {"-widgetcount", nullptr, "report widgets left at the end"},
    {"-nograb", nullptr, "never grab the mouse or the keyboard (xcb)"},
    {"-dograb", nullptr, "grab them even under a debugger (xcb)"},
};

// Qt's options written with their value joined to them by '='.
const char* const kJoinedQtOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

bool Is(const char* argument, const char* name) { return std::strcmp(argument, name) == 0; }

const QtOption* QtOptionNamed(const char* argument) {
  for (const QtOption& option : kQtOptions)
    if (Is(argument, option.name)) return &option;
  return nullptr;
}

bool IsJoinedQtOption(const char* argument) {
  for (const char* prefix : kJoinedQtOptions)
    if (std::strncmp(argument, prefix, std::strlen(prefix)) == 0) return true;
  return false;
}

// The base name the program was started as ("Tolvane", "tolvane").
std::string StartedAs(int argc, char** argv) {
  std::string name = argc > 0 && argv[0] ? argv[0] : "";
  // Without a slash, find_last_of returns npos, and adding 1 wraps it to 0, keeping the whole
  // name. "/usr/bin/tolvane" gives "tolvane"; a path ending in a slash gives an empty name, which
  // the next line replaces.
  name = name.substr(name.find_last_of('/') + 1);
  return name.empty() ? "Tolvane" : name;
}

void WriteUsageLine(const std::string& name, std::ostream& out) {
  out << "Usage: " << name << " [-h | --help | -V | --version] [Qt option...]\n";
}

// One option of --help: its name and value, then at column 28 what it does.
void WriteOptionLine(const std::string& option, const char* what, std::ostream& out) {
  constexpr std::size_t kWhatColumn = 28;
  std::string left = "  " + option;
  left.resize(std::max(left.size() + 1, kWhatColumn), ' ');
  out << left << what << "\n";
}

void WriteHelp(const std::string& name, std::ostream& out) {
  WriteUsageLine(name, out);
  out << "\n"
         "Finds every file with the name you type on all fixed drives of this machine and\n"
         "deletes it, asking \"Are you sure?\" before each delete while \"Confirm before\n"
         "deleting\" is marked. Deletes are permanent: nothing goes to the Trash. Every\n"
         "attempted delete is listed with its outcome.\n"
         "It opens its window on your desktop; the name is typed there, not given here.\n"
         "\n"
         "  -h, --help     show this text and exit\n"
         "  -V, --version  show the version and exit\n"
         "\n"
         "Options of the Qt toolkit, passed on to it:\n";
  for (const QtOption& option : kQtOptions)
    WriteOptionLine(std::string(option.name) + (option.value ? std::string(" ") + option.value : ""),
                    option.what, out);
  WriteOptionLine("-qmljsdebugger=VALUE", "the QML debugger's settings", out);
  out << "Any other argument is an error (exit status 2).\n"
         "\n"
         "To try it without risk, run `make try` in its source tree: it starts the program\n"
         "in a sandbox whose only drive is a small sample tree.\n"
         "More in the manual page: man Tolvane (the command tolvane is the same program).\n";
}

void WriteVersion(std::ostream& out) {
  const VersionBlock& block = TolvaneVersionBlock();
  // The name comes from the version block, not argv[0], so unlike the usage text it stays the same
  // when the program is started through another name. A null result falls back to the literal
  // below.
  const char* name = VersionValue(block, "InternalName");
  out << (name ? name : "Tolvane") << " "
      << DottedVersion(block.fixed.dwProductVersionMS, block.fixed.dwProductVersionLS) << "\n";
}

// The error for argument `argument` (`why` says what is wrong with it), then the usage line.
int Misused(const std::string& name, const std::string& why, std::ostream& err) {
  err << name << ": " << why << "\n";
  WriteUsageLine(name, err);
  return kMisused;
}

}  // namespace

int AnswerCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const std::string name = StartedAs(argc, argv);
  bool help = false;
  bool version = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i] ? argv[i] : "";
    if (optionsEnded || argument[0] != '-' || Is(argument, "-"))
      return Misused(name, "unexpected argument '" + std::string(argument) +
                               "' (type the file name in the window)", err);
    if (Is(argument, "--")) {
      optionsEnded = true;
    } else if (Is(argument, "-h") || Is(argument, "--help")) {
      help = true;
    } else if (Is(argument, "-V") || Is(argument, "--version")) {
      version = true;
    } else if (const QtOption* option = QtOptionNamed(argument)) {
      if (option->value && ++i >= argc)
        return Misused(name, "option '" + std::string(argument) + "' requires an argument", err);
    } else if (!IsJoinedQtOption(argument)) {
      return Misused(name, "unrecognized option '" + std::string(argument) + "'", err);
    }
  }
  if (help) {
    WriteHelp(name, out);
    return kAnswered;
  }
  if (version) {
    WriteVersion(out);
    return kAnswered;
  }
  return kStartTheProgram;
}

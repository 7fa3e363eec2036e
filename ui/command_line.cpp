// The usage and version texts, and which argument asks for which.
#include "ui/command_line.h"

#include <cstring>
#include <string>

#include "res/version_info.h"

namespace {

bool HasArgument(int argc, char** argv, const char* wanted) {
  for (int i = 1; i < argc; ++i) {
    // The null test must precede strcmp. Only a whole, case-sensitive match counts, so "--help=x"
    // is not "--help".
    if (argv[i] && std::strcmp(argv[i], wanted) == 0) return true;
  }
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

void WriteUsage(const std::string& name, std::ostream& out) {
  out << "Usage: " << name << " [--help | --version]\n"
         "\n"
         "Finds every file with the name you type on all fixed drives of this machine and\n"
         "deletes it, asking \"Are you sure?\" before each delete while \"Confirm before\n"
         "deleting\" is marked. Every attempted delete is listed with its outcome.\n"
         "It opens its window on your desktop; it takes no other arguments.\n"
         "\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n"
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

}  // namespace

bool AnswerCommandLine(int argc, char** argv, std::ostream& out) {
  // Testing this first makes the order of arguments irrelevant: "--version --help" prints the
  // usage only.
  if (HasArgument(argc, argv, "--help")) {
    WriteUsage(StartedAs(argc, argv), out);
    return true;
  }
  if (HasArgument(argc, argv, "--version")) {
    WriteVersion(out);
    return true;
  }
  return false;
}

// The program's command line, read before any window or drive is touched:
//
//   -h, --help      a short usage: what the program does, the Qt options, where to try it
//                   safely, the manual; exit status 0
//   -V, --version   the program's name and the version block's product version, "a.b.c.d";
//                   exit status 0
//   Qt's options    the ones QApplication reads itself (-platform NAME, -display DISPLAY,
//                   -style STYLE, -session ID, ...), each with its value: left in place for
//                   the program's start, which hands them to Qt (a session manager restarts
//                   the program with -session)
//   anything else   an option not known, an argument such as a file name, a Qt option
//                   without its value: one line naming it and the usage line on standard
//                   error, exit status 2, and no window (the GNU convention)
//
// The whole line is checked first, so one wrong argument is an error whatever else is
// given; then --help wins over --version. "--" ends the options: what follows is an error
// too, as the program takes no arguments of its own.
#pragma once

#include <ostream>

// AnswerCommandLine's answer when the program is to start.
inline constexpr int kStartTheProgram = -1;

// Answers argv[1..argc) on `out` (help, version) or `err` (an error) and returns the exit
// status, or kStartTheProgram, writing nothing, when only Qt's options (or none) are given.
// `argv[0]` names the program in the usage and the errors.
int AnswerCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

// The program's answers to its two arguments, given before any window or drive is touched:
//
//   --help      a short usage: what the program does, where to try it safely, the manual
//   --version   the program's name and the version block's product version, "a.b.c.d"
//
// Every other argument is left to the program's start as before (it takes none of its own).
#pragma once

#include <ostream>

// Writes the answer to `out` and returns true when argv[1..argc) holds "--help" (which wins)
// or "--version"; false, writing nothing, otherwise. `argv[0]` names the program in the usage.
bool AnswerCommandLine(int argc, char** argv, std::ostream& out);

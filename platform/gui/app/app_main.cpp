// The program's entry point, kept alone in its object file so that an executable with a
// main of its own (a test) does not link this one. The map of the program, every folder and
// what it owns, is README.md's "Layout".
#include "platform/gui/app/win_app.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }

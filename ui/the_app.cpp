// Tolvane's one application object: the program's own part of the executable, which the
// framework's entry (main and AfxWinMain in platform/gui/app/) starts. The map of the
// program, every folder and what it owns, is README.md's "Layout".
#include "ui/tolvane_app.h"

namespace {

CTolvaneApp theApp;  // the one application object

}  // namespace

// A temporary directory that serves as one fixture drive: the suites' temp tree, made by
// mkdtemp under /tmp, filled from a list of paths, removed with everything in it at the end.
#pragma once

#include "tests/support/temp_tree.h"

using TempDrive = TempTree;

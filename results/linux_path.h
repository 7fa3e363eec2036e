// LinuxPathTranslator: turns a row's drive path ("C:\home\ann\Plan.txt") into the Linux
// path it was ("/home/ann/Plan.txt"), from the drive table of the sweep that made the row.
// The program's dialog builds it and hands it to the results list; the list knows no
// drive table of its own. Answers nothing (nullopt) for a path on no drive of that table.
#pragma once

#include <functional>
#include <optional>
#include <string>

using LinuxPathTranslator = std::function<std::optional<std::string>(const std::string& drivePath)>;

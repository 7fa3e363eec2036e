// Runs another program to its end, as the resource tests run the generators and cmake.
#pragma once

#include <string>
#include <vector>

// Runs argv[0] with arguments argv (no shell), output passed through; returns its exit
// status, or -1 when it could not be started or did not exit normally.
int RunProgram(const std::vector<std::string>& argv);

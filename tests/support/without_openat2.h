// Runs a piece of a test as on a kernel without openat2: in a forked child whose seccomp
// filter answers openat2 with ENOSYS, so the file layer takes its component-wise fallback
// on its own, as it would there.
#pragma once

#include <functional>
#include <string>

// Runs `body` in the child and returns what it returns (a text the test compares), or a
// text starting "child failed" when the child did not finish normally.
std::string RunWithoutOpenat2(const std::function<std::string()>& body);

// Runs a piece of a test as on a kernel without openat2 (or without statx too): in a forked
// child whose seccomp filter answers those calls with ENOSYS, as an old kernel does, or with
// EPERM, as a container's seccomp profile of a few years ago does, so the file layer takes
// its fallbacks on its own, as it would there.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs `body` in the child and returns what it returns (a text the test compares), or a
// text starting "child failed" when the child did not finish normally.
std::string RunWithoutOpenat2(const std::function<std::string()>& body);

// The same in a child whose filter answers each system call of `calls` (SYS_statx, ...)
// with `error` (ENOSYS or EPERM).
std::string RunWithCallsRefused(const std::vector<long>& calls, int error,
                                const std::function<std::string()>& body);

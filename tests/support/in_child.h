// Runs a piece of a test in a forked child made ready first (limits lowered, a user
// dropped to), so that what the child gives up never touches the test process.
#pragma once

#include <functional>
#include <string>

// Forks; in the child runs `prepare` and, when it returns true, `body`. Returns what `body`
// returns (a text the test compares), "child not prepared" when `prepare` failed, or a text
// starting "child failed" when the child did not finish normally.
std::string RunInChild(const std::function<bool()>& prepare,
                       const std::function<std::string()>& body);

// Moves descriptor `fd` of a test's helper (a child's pipe, a test server's connection) to
// a high number, so that it never stands where the test's own files would (a test may fill
// the low numbers). -1 stays -1.
int AboveLowNumbers(int fd);

// The namespaces the file-layer suites run in, so their fixture mounts (bind mounts, tmpfs,
// a FUSE file system) never show outside the test process and vanish with it.
//
// As root: a private mount namespace. Otherwise: a user namespace in which the caller is
// root, and a mount namespace in it, as `unshare -Urm` makes. Entered by the suites' main
// before any test runs; a test that needs mounts asks MountsRefused() and, where mounts
// cannot be made even so, fails under CI=true and is skipped elsewhere, saying why.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Enters the namespaces above; remembers why when it cannot.
void EnterTestNamespaces();

// Why fixture mounts cannot be made in this process, or "" when they can.
const std::string& MountsRefused();

// True when the suite runs in CI (CI=true), where nothing may be left unrun.
bool InContinuousIntegration();

// True when the suite was started as root (not merely root of its own user namespace).
bool StartedAsRoot();

// Ends the current test when `possible` is false: a failure in CI, a skip elsewhere, each
// with `why`.
#define TOLVANE_REQUIRE(possible, why)                                \
  do {                                                                \
    if (!(possible)) {                                                \
      if (InContinuousIntegration()) FAIL() << "cannot run: " << (why); \
      GTEST_SKIP() << "not run: " << (why);                           \
    }                                                                 \
  } while (0)

// The same for what only root can set up (a FUSE mount, files of other users, inode flags):
// started as root it must work (a failure in CI); otherwise the test says it was not run.
#define TOLVANE_REQUIRE_ROOT(possible, why)                                        \
  do {                                                                             \
    if (!(possible)) {                                                             \
      if (StartedAsRoot() && InContinuousIntegration()) FAIL() << "cannot run: " << (why); \
      GTEST_SKIP() << "not run" << (StartedAsRoot() ? ": " : " (needs root): ") << (why); \
    }                                                                              \
  } while (0)

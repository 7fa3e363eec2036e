// The checked invariants abort, with the file and line and what broke: always for a broken
// promise (TOLVANE_VERIFY), and in the test builds for broken bookkeeping (TOLVANE_ASSERT).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "platform/fs/base/unique_fd.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/verify.h"
#include "tests/support/temp_tree.h"

namespace {

class VerifyTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(VerifyTest, BrokenPromiseAbortsWithFileLineAndMessage) {
  EXPECT_DEATH(TOLVANE_VERIFY(1 + 1 == 3, "arithmetic holds"),
               "verify_test\\.cpp:[0-9]+: verify failed: 1 \\+ 1 == 3: arithmetic holds");
  TOLVANE_VERIFY(1 + 1 == 2, "arithmetic holds");  // a kept promise goes on
}

TEST_F(VerifyTest, BookkeepingIsCheckedInTheTestBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "an optimised build: debug assertions are off";
#else
  EXPECT_DEATH(TOLVANE_ASSERT(false, "Finish follows Begin"), "Finish follows Begin");
#endif
}

TEST_F(VerifyTest, MountPointHandleIsNeverStated) {
  TempTree tree;
  tree.Make({"Dir/"});
  const UniqueFd handle(::open(tree.Real("Dir").c_str(), O_PATH | O_CLOEXEC));
  ASSERT_TRUE(handle.Valid());
  struct stat st;
  EXPECT_TRUE(StatEntry(handle.Get(), EntryKind::Directory, &st));
  EXPECT_DEATH(StatEntry(handle.Get(), EntryKind::MountPoint, &st),
               "a mount point's handle is never stat'ed");
}

}  // namespace

// DeleteFileA and RemoveDirectoryA: what they remove, what they refuse, and swapped paths.
#include <gtest/gtest.h>

#include <cstdio>

#include "fs_test_support.h"
#include "platform/fs/safe_resolve.h"
#include "tests/support/nothing_reachable.h"

namespace {

// Each case runs with openat2 and with the component-wise walk.
class Changes : public DriveFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DriveFixture::SetUp();
    UseOpenat2(GetParam());
  }
  void TearDown() override {
    UseOpenat2(true);
    DriveFixture::TearDown();
  }
};

TEST_P(Changes, DeleteRemovesFilesOnly) {
  tree.Make({"dir/"});
  tree.MakeFile("dir/plan.txt", "x");
  tree.Make({"-rf"});
  tree.Make({"line\nbreak\xff"});
  EXPECT_TRUE(DeleteFileA("C:\\dir\\plan.txt"));
  EXPECT_FALSE(tree.Exists("dir/plan.txt"));
  EXPECT_TRUE(DeleteFileA("C:\\-rf"));
  EXPECT_TRUE(DeleteFileA("C:\\line\nbreak\xff"));
  EXPECT_FALSE(tree.Exists("-rf"));
  EXPECT_FALSE(tree.Exists("line\nbreak\xff"));

  EXPECT_FALSE(DeleteFileA("C:\\dir"));  // a directory
  EXPECT_TRUE(tree.Exists("dir"));
  EXPECT_FALSE(DeleteFileA("C:\\dir\\plan.txt"));  // already gone
  for (const char* path : {"C:\\", "C:\\dir\\..\\dir", "Q:\\dir", "C:\\dir\\", ""})
    EXPECT_FALSE(DeleteFileA(path)) << path;
  EXPECT_FALSE(DeleteFileA(nullptr));
}

TEST_P(Changes, DeleteOfASymlinkRemovesTheLinkOnly) {
  outside.MakeFile("target", "keep");
  outside.Make({"outdir/"});
  tree.Symlink("link-file", outside.Real("target"));
  tree.Symlink("link-dir", outside.Real("outdir"));
  tree.Symlink("loop", "loop");
  EXPECT_TRUE(DeleteFileA("C:\\link-file"));
  EXPECT_TRUE(DeleteFileA("C:\\link-dir"));
  EXPECT_TRUE(DeleteFileA("C:\\loop"));
  EXPECT_FALSE(tree.Exists("link-file"));
  EXPECT_FALSE(tree.Exists("link-dir"));
  EXPECT_EQ(outside.Read("target"), "keep");
  EXPECT_TRUE(outside.Exists("outdir"));
}

TEST_P(Changes, NothingIsReachedThroughASymlinkedDirectory) {
  outside.MakeFile("victim", "keep");
  outside.Make({"empty/"});
  tree.Symlink("out", outside.Root());
  tree.Make({"real/"});
  tree.MakeFile("real/victim", "keep");
  tree.Symlink("in", "real");
  EXPECT_FALSE(DeleteFileA("C:\\in\\victim"));  // a symlink inside the drive is not followed either
  EXPECT_EQ(tree.Read("real/victim"), "keep");
  EXPECT_TRUE(NothingReachable("C:\\out\\victim", "C:\\out\\empty"));
  EXPECT_EQ(outside.Read("victim"), "keep");
  EXPECT_TRUE(outside.Exists("empty"));
}

TEST_P(Changes, DirectorySwappedForASymlinkAfterListingTouchesNothingOutside) {
  tree.Make({"a/"});
  tree.Make({"a/b/"});
  tree.MakeFile("a/b/victim", "inside");
  tree.Make({"a/b/empty/"});
  outside.Make({"b/"});
  outside.MakeFile("b/victim", "outside");
  outside.Make({"b/empty/"});

  // the walk has listed C:\a\b and holds its listing open
  WIN32_FIND_DATAA data;
  HANDLE listing = FindFirstFileA("C:\\a\\b\\*.*", &data);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);

  // then C:\a is swapped for a symlink to a tree outside the drive
  ASSERT_EQ(std::rename(tree.Real("a").c_str(), tree.Real("a-moved").c_str()), 0);
  tree.Symlink("a", outside.Root());

  EXPECT_TRUE(NothingReachable("C:\\a\\b\\victim", "C:\\a\\b\\empty"));
  EXPECT_EQ(outside.Read("b/victim"), "outside");
  EXPECT_TRUE(outside.Exists("b/empty"));
  EXPECT_EQ(tree.Read("a-moved/b/victim"), "inside");

  // the listing still reads the directory it opened, and is released normally
  while (FindNextFileA(listing, &data)) {
  }
  EXPECT_TRUE(FindClose(listing));
}

TEST_P(Changes, RemoveDirectoryRemovesEmptyDirectoriesOnly) {
  tree.Make({"empty/"});
  tree.Make({"full/"});
  tree.Make({"full/f"});
  tree.Make({"file"});
  tree.Make({"realdir/"});
  tree.Symlink("link-to-empty", "realdir");
  EXPECT_TRUE(RemoveDirectoryA("C:\\empty"));
  EXPECT_FALSE(tree.Exists("empty"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\full"));
  EXPECT_TRUE(tree.Exists("full/f"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\file"));
  EXPECT_TRUE(tree.Exists("file"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\link-to-empty"));
  EXPECT_TRUE(tree.IsSymlink("link-to-empty"));
  EXPECT_TRUE(tree.Exists("realdir"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\empty"));  // gone already
  EXPECT_FALSE(RemoveDirectoryA("C:\\"));
  EXPECT_TRUE(tree.Exists(""));
}

INSTANTIATE_TEST_SUITE_P(Resolution, Changes, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Openat2" : "ComponentWalk");
                         });

}  // namespace

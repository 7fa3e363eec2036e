// CreateFileA as the wipe calls it: regular files only, emptied or created, nothing else touched.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fs_test_support.h"

namespace {

HANDLE CreateAlways(const char* path) {
  return CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     CREATE_ALWAYS, FILE_FLAG_WRITE_THROUGH, nullptr);
}

class CreateFile : public DriveFixture {};

TEST_F(CreateFile, EmptiesARegularFileAndCreatesAMissingOne) {
  tree.MakeFile("full", "some content");
  HANDLE file = CreateAlways("C:\\full");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(tree.Read("full"), "");
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
  EXPECT_TRUE(CloseHandle(file));

  file = CreateAlways("C:\\new");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(tree.Exists("new"));
  EXPECT_EQ(tree.Read("new"), "");
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(CreateFile, RefusesEverythingButARegularFileUntouched) {
  tree.MakeFile("target", "keep");
  tree.MakeSymlink("link", "target");
  tree.MakeSymlink("dangling", "would-be-created");
  tree.MakeFifo("fifo");
  tree.MakeDir("dir");
  for (const char* path : {"C:\\link", "C:\\dangling", "C:\\fifo", "C:\\dir", "C:\\", "C:\\dir\\",
                           "C:\\missing\\file", "Q:\\x"})
    EXPECT_EQ(CreateAlways(path), INVALID_HANDLE_VALUE) << path;
  EXPECT_EQ(tree.Read("target"), "keep");
  EXPECT_TRUE(tree.IsSymlink("link"));
  EXPECT_FALSE(tree.Exists("would-be-created"));
  struct stat st;
  ASSERT_EQ(::lstat(tree.Path("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(CreateFile, FifoWithAReaderIsNeitherOpenedNorBlockedOn) {
  tree.MakeFifo("fifo");
  const int reader = ::open(tree.Path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(CreateAlways("C:\\fifo"), INVALID_HANDLE_VALUE);
  char byte;
  EXPECT_EQ(::read(reader, &byte, 1), 0);  // nothing was written, no writer is left
  ::close(reader);
}

TEST_F(CreateFile, OtherArgumentsThanTheWipesAreRefused) {
  tree.MakeFile("f", "keep");
  constexpr DWORD kOpenExisting = 3;
  EXPECT_EQ(CreateFileA("C:\\f", GENERIC_WRITE, 0, nullptr, kOpenExisting, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileA("C:\\f", 0, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(tree.Read("f"), "keep");
}

TEST_F(CreateFile, SetFilePointerMovesAndReportsBothHalves) {
  HANDLE file = CreateAlways("C:\\f");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(file, 16, &high, FILE_BEGIN), 16u);  // 4 GiB + 16
  EXPECT_EQ(high, 1);
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(tree.Read("f"), "");
}

}  // namespace

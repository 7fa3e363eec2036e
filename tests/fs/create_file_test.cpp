// CreateFileA as the wipe calls it: regular files only, emptied or created, nothing else
// touched; an existing file is emptied only when that loses nothing that stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/fs.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "fs_test_support.h"
#include "platform/fs/change/change_observer.h"
#include "platform/fs/change/testing.h"
#include "tests/support/inode_flags.h"
#include "tests/support/row_label.h"
#include "tests/support/stalling_fuse.h"
#include "tests/support/test_namespaces.h"
#include "tests/support/without_overrides.h"

namespace {

HANDLE CreateAlways(const char* path) {
  return CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     CREATE_ALWAYS, FILE_FLAG_WRITE_THROUGH, nullptr);
}

class CreateFile : public DriveFixture {};

TEST_F(CreateFile, EmptiesARegularFileAndCreatesAMissingOne) {
  m_tree.MakeFile("full", "some content");
  HANDLE file = CreateAlways("C:\\full");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(m_tree.Read("full"), "");
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
  EXPECT_TRUE(CloseHandle(file));

  file = CreateAlways("C:\\new");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(m_tree.Exists("new"));
  EXPECT_EQ(m_tree.Read("new"), "");
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(CreateFile, RefusesEverythingButARegularFileUntouched) {
  m_tree.MakeFile("target", "keep");
  m_tree.Symlink("link", "target");
  m_tree.Symlink("dangling", "would-be-created");
  m_tree.Fifo("fifo");
  m_tree.Make({"dir/"});
  for (const char* path : {"C:\\link", "C:\\dangling", "C:\\fifo", "C:\\dir", "C:\\", "C:\\dir\\",
                           "C:\\missing\\file", "Q:\\x"})
    EXPECT_EQ(CreateAlways(path), INVALID_HANDLE_VALUE) << path;
  EXPECT_EQ(m_tree.Read("target"), "keep");
  EXPECT_TRUE(m_tree.IsSymlink("link"));
  EXPECT_FALSE(m_tree.Exists("would-be-created"));
  struct stat st;
  ASSERT_EQ(::lstat(m_tree.Real("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(CreateFile, FifoWithAReaderIsNeitherOpenedNorBlockedOn) {
  m_tree.Fifo("fifo");
  const int reader = ::open(m_tree.Real("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(CreateAlways("C:\\fifo"), INVALID_HANDLE_VALUE);
  char byte;
  EXPECT_EQ(::read(reader, &byte, 1), 0);  // nothing was written, no writer is left
  ::close(reader);
}

TEST_F(CreateFile, OtherArgumentsThanTheWipesAreRefused) {
  m_tree.MakeFile("f", "keep");
  constexpr DWORD kOpenExisting = 3;
  EXPECT_EQ(CreateFileA("C:\\f", GENERIC_WRITE, 0, nullptr, kOpenExisting, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileA("C:\\f", 0, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(m_tree.Read("f"), "keep");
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
  EXPECT_EQ(m_tree.Read("f"), "");
}

// --- the name changed between the check and the open -------------------------------------

// What happens to C:\dir\match between the wipe's checks of it and its open; a stalled FUSE
// file system a row mounts is kept in `fuse`. "" or why it cannot be done.
struct ChangedNameCase {
  const char* label;  // row name
  std::string (*between)(const TempTree& tree, std::unique_ptr<StallingFuse>* fuse);
  const char* left;   // expected: the files of dir afterwards, "name=bytes" sorted
};

TOLVANE_ROW_PRINTS_ITS_LABEL(ChangedNameCase)

class ChangedName : public DriveFixture, public testing::WithParamInterface<ChangedNameCase> {};

// The wipe's open fails, the file checked keeps its bytes wherever it now is, and nothing
// mounted over the name since receives a request: the file is opened through the handle
// that was checked, and the name must still lead to it.
TEST_P(ChangedName, OpenFailsAndNothingElseIsAsked) {
  const ChangedNameCase& c = GetParam();
  m_tree.Make({"dir/"});
  m_tree.MakeFile("dir/match", "match bytes");
  std::unique_ptr<StallingFuse> fuse;
  std::string why;
  ObserveEmptyChecked([&](FileChange, LPCSTR) { why = c.between(m_tree, &fuse); });
  HANDLE file = CreateAlways("C:\\dir\\match");
  ObserveEmptyChecked(nullptr);
  TOLVANE_REQUIRE_ROOT(why.empty(), why);
  if (fuse) {
    EXPECT_EQ(fuse->Requests(), std::vector<std::string>{});
  }
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  fuse.reset();
  std::string left;
  const auto names = ListSorted("C:\\dir\\*.*");
  ASSERT_TRUE(names);
  for (const std::string& name : *names)
    if (name != "./" && name != "../") left += (left.empty() ? "" : " ") + name + "=" + m_tree.Read("dir/" + name);
  EXPECT_EQ(left, c.left);
}

const ChangedNameCase kChangedNameCases[] = {
    {"StalledMountPlacedOverTheName",
     [](const TempTree& tree, std::unique_ptr<StallingFuse>* fuse) {
       *fuse = std::make_unique<StallingFuse>(tree.Real("dir/match"));
       return (*fuse)->Why();
     },
     "match=match bytes"},
    {"CheckedFileMovedAndAnotherPutInItsPlace",
     [](const TempTree& tree, std::unique_ptr<StallingFuse>*) {
       const std::string moved = std::rename(tree.Real("dir/match").c_str(), tree.Real("dir/moved").c_str()) == 0
                                     ? std::string() : std::string("rename: ") + std::strerror(errno);
       tree.MakeFile("dir/match", "other bytes");
       return moved;
     },
     "match=other bytes moved=match bytes"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ChangedName, testing::ValuesIn(kChangedNameCases), RowLabel());

// --- emptying only what loses nothing -----------------------------------------------------

struct EmptyCase {
  const char* label;   // row name
  const char* path;    // what the wipe opens
  bool        opened;  // whether it may be opened and emptied
  bool        linkedOutside;  // the tree outside holds another name of the match
  // makes the fixture in the drive's tree and the tree outside; "" or why it cannot be made
  std::function<std::string(const TempTree& tree, const TempTree& outside)> make;
};

TOLVANE_ROW_PRINTS_ITS_LABEL(EmptyCase)

class EmptyOnlyWhatIsLost : public DriveFixture, public testing::WithParamInterface<EmptyCase> {
 protected:
  void TearDown() override {
    SetInodeFlag(m_tree.Real("dir"), FS_APPEND_FL, false);
    DriveFixture::TearDown();
  }
};

TEST_P(EmptyOnlyWhatIsLost, OpensOnlyWhenNothingThatStaysIsEmptied) {
  const EmptyCase& c = GetParam();
  m_tree.Make({"dir/"});
  m_tree.MakeFile("dir/match", "match bytes");
  m_outside.MakeFile("keep", "other bytes");
  const std::string why = c.make(m_tree, m_outside);
  TOLVANE_REQUIRE_ROOT(why.empty(), why);  // other users' files and inode flags need root

  HANDLE file = INVALID_HANDLE_VALUE;
  {
    WithoutOverrides asAnOrdinaryUser;  // root's permission overrides do not apply
    file = CreateAlways(("C:\\" + std::string(c.path)).c_str());
  }
  EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opened);
  if (file != INVALID_HANDLE_VALUE) {
    EXPECT_TRUE(CloseHandle(file));
  }
  EXPECT_EQ(m_tree.Read("dir/match"), c.opened ? "" : "match bytes");
  EXPECT_EQ(m_outside.Read("keep"), c.linkedOutside ? "match bytes" : "other bytes");
}

const EmptyCase kEmptyCases[] = {
    {"OwnFileInOwnDirectory", "dir\\match", true, false,
     [](const TempTree&, const TempTree&) { return std::string(); }},
    {"HardLinkedToAFileOffTheDrive", "dir\\match", false, true,
     [](const TempTree& tree, const TempTree& outside) {
       ::unlink(outside.Real("keep").c_str());
       return ::link(tree.Real("dir/match").c_str(), outside.Real("keep").c_str()) == 0
                  ? std::string() : std::string("link: ") + std::strerror(errno);
     }},
    {"HardLinkedInsideTheDrive", "dir\\match", false, false,
     [](const TempTree& tree, const TempTree&) {
       return ::link(tree.Real("dir/match").c_str(), tree.Real("twin").c_str()) == 0
                  ? std::string() : std::string("link: ") + std::strerror(errno);
     }},
    {"InADirectoryTheUserCannotWrite", "dir\\match", false, false,
     [](const TempTree& tree, const TempTree&) {
       ::chmod(tree.Real("dir/match").c_str(), 0666);
       ::chmod(tree.Real("dir").c_str(), 0555);
       return std::string();
     }},
    {"InAStickyDirectoryOfAnotherOwner", "dir\\match", false, false,
     [](const TempTree& tree, const TempTree&) {
       ::chmod(tree.Real("dir").c_str(), 01777);
       ::chmod(tree.Real("dir/match").c_str(), 0666);
       if (::chown(tree.Real("dir").c_str(), 4001, 4001) != 0 ||
           ::chown(tree.Real("dir/match").c_str(), 4002, 4002) != 0)
         return std::string("files cannot be given to other users: ") + std::strerror(errno);
       return std::string();
     }},
    {"OwnFileInAStickyDirectory", "dir\\match", true, false,
     [](const TempTree& tree, const TempTree&) {
       ::chmod(tree.Real("dir").c_str(), 01777);
       return std::string();
     }},
    {"InAnAppendOnlyDirectory", "dir\\match", false, false,
     [](const TempTree& tree, const TempTree&) { return SetInodeFlag(tree.Real("dir"), FS_APPEND_FL, true); }},
};

INSTANTIATE_TEST_SUITE_P(Rows, EmptyOnlyWhatIsLost, testing::ValuesIn(kEmptyCases),
                         RowLabel());

// An existing file swapped between the check and the open of create-always: the open must
// notice (the same file, with one link, still under its name) and empty nothing.
struct SwapCase {
  const char* label;  // row name
  // swaps `dir/match` for something else, by the names in the drive's tree
  std::function<void(const TempTree& tree)> swap;
  const char* kept;   // a name that must still hold its bytes afterwards
  const char* bytes;  // ... and those bytes
};

TOLVANE_ROW_PRINTS_ITS_LABEL(SwapCase)

class SwappedBeforeTheOpen : public DriveFixture, public testing::WithParamInterface<SwapCase> {
 protected:
  void TearDown() override {
    ObserveEmptyChecked(nullptr);
    DriveFixture::TearDown();
  }
};

TEST_P(SwappedBeforeTheOpen, EmptiesNothing) {
  const SwapCase& c = GetParam();
  m_tree.Make({"dir/"});
  m_tree.MakeFile("dir/match", "match bytes");
  m_tree.MakeFile("other", "other bytes");
  bool swapped = false;
  ObserveEmptyChecked([&](FileChange, LPCSTR) {
    swapped = true;
    c.swap(m_tree);
  });

  EXPECT_EQ(CreateAlways("C:\\dir\\match"), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(swapped);
  EXPECT_EQ(m_tree.Read(c.kept), c.bytes);
}

const SwapCase kSwapCases[] = {
    {"AnotherFile",
     [](const TempTree& t) { ::rename(t.Real("other").c_str(), t.Real("dir/match").c_str()); },
     "dir/match", "other bytes"},
    {"AFileLinkedElsewhere",
     [](const TempTree& t) {
       ::link(t.Real("other").c_str(), t.Real("twin").c_str());
       ::rename(t.Real("other").c_str(), t.Real("dir/match").c_str());
     },
     "twin", "other bytes"},
    {"ALinkAddedToTheSameFile",
     [](const TempTree& t) { ::link(t.Real("dir/match").c_str(), t.Real("twin").c_str()); },
     "twin", "match bytes"},
    {"ASymlinkToAnotherFile",
     [](const TempTree& t) {
       ::unlink(t.Real("dir/match").c_str());
       ::symlink(t.Real("other").c_str(), t.Real("dir/match").c_str());
     },
     "other", "other bytes"},
};

INSTANTIATE_TEST_SUITE_P(Rows, SwappedBeforeTheOpen, testing::ValuesIn(kSwapCases), RowLabel());

}  // namespace

// Listing reuse: a directory's second listing comes from its first only while the directory
// provably has not changed; any change, or any doubt, lists it from the disk again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <tuple>

#include "fs_test_support.h"
#include "platform/fs/base/user_waits.h"
#include "platform/fs/cache/fresh_copies.h"
#include "platform/fs/cache/listing_reuse.h"
#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/cache/testing.h"
#include "platform/fs/resolve/active_drives.h"
#include "platform/fs/resolve/mount_watch.h"
#include "platform/fs/resolve/testing.h"
#include "tests/support/clock_tick.h"
#include "tests/support/row_label.h"
#include "tests/support/scoped_mount.h"
#include "tests/support/stalling_fuse.h"
#include "tests/support/test_namespaces.h"

namespace {

using Names = std::vector<std::string>;

// One change (or none) made to C:\d after a listing of it that may be kept, and what the
// next listing of C:\d must then be. The same rows serve two kept listings: the walk's own
// first listing (the second pass may reuse it: then it yields d's subdirectories alone, all
// the second pass descends into) and a read-ahead reader's listing (the walk's first listing
// may reuse it: every entry).
struct ChangeCase {
  const char* label;                 // row name
  bool        settled;               // the fixture counts as settled (clock shifted)
  bool        mounts;                // the change makes a mount
  void (*between)(TempTree& tree);   // acts between the kept listing and the next
  bool        reusedAfterListing;    // expected: the walk's own copy served the next listing
  bool        reusedAfterReader;     // expected: a reader's copy served the next listing
  std::optional<Names> next;         // expected next listing read from the disk, sorted
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(ChangeCase)

const Names kFirst = {"../", "./", "a", "b", "s/"};          // C:\d as made
const Names kCreated = {"../", "./", "a", "b", "c", "s/"};   // with c created
const Names kRemoved = {"../", "./", "b", "s/"};             // with a removed
const Names kReplaced = {"../", "./", "z"};                  // another directory in its place
const Names kRenamed = {"../", "./", "a", "b", "t/"};        // with s renamed t

// The entries a kept listing yields to the second pass: the dots and the subdirectories.
Names Subdirectories(const Names& names) {
  Names kept;
  for (const std::string& name : names)
    if (name.back() == '/') kept.push_back(name);
  return kept;
}

// A mount a row makes, detached when the test ends.
std::unique_ptr<ScopedMount> g_mount;

// The tree every row starts from: C:\d holding a, b and s\, and C:\e beside it.
void MakeChangeTree(TempTree& tree) {
  tree.Make({"d/", "d/a", "d/b", "d/s/", "e/"});
}

class ReuseTest : public DriveFixture, public testing::WithParamInterface<ChangeCase> {
 protected:
  void TearDown() override {
    g_mount.reset();
    ShiftReuseClock(0);
    EnableListingReuse(true);
    DriveFixture::TearDown();
  }
};

TEST_P(ReuseTest, SecondListingIsTheCopyOnlyWhileTheDirectoryIsUnchanged) {
  const ChangeCase& c = GetParam();
  if (c.mounts) TOLVANE_REQUIRE(MountsRefused().empty(), MountsRefused());
  MakeChangeTree(m_tree);
  ShiftReuseClock(c.settled ? 10 : 0);

  ASSERT_EQ(ListSorted("C:\\d\\*.*"), kFirst);
  c.between(m_tree);
  const std::uint64_t before = ReusedListings();
  const auto second = ListSorted("C:\\d\\*.*");

  EXPECT_EQ(ReusedListings() - before, c.reusedAfterListing ? 1u : 0u);
  if (c.reusedAfterListing)
    EXPECT_EQ(second, Subdirectories(*c.next));
  else
    EXPECT_EQ(second, c.next);
}

void Nothing(TempTree&) {}
void CreateFile(TempTree& t) {
  WaitForClockTick();
  t.Make({"d/c"});
}
void RemoveFile(TempTree& t) {
  WaitForClockTick();
  ASSERT_EQ(::unlink(t.Real("d/a").c_str()), 0);
}
void TouchOnly(TempTree& t) {
  // the times set back to what they were: the change time still moves
  struct stat st;
  ASSERT_EQ(::stat(t.Real("d").c_str(), &st), 0);
  WaitForClockTick();
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, t.Real("d").c_str(), times, 0), 0);
}
void ReplaceDirectory(TempTree& t) {
  ASSERT_EQ(std::rename(t.Real("d").c_str(), t.Real("d-old").c_str()), 0);
  t.Make({"d/"});
  t.Make({"d/z"});
}
void SwapForSymlink(TempTree& t) {
  ASSERT_EQ(std::rename(t.Real("d").c_str(), t.Real("d-old").c_str()), 0);
  t.Symlink("d", "d-old");
}
void MoveAway(TempTree& t) {
  ASSERT_EQ(std::rename(t.Real("d").c_str(), t.Real("d-old").c_str()), 0);
}
void RenameSubdirectory(TempTree& t) {
  WaitForClockTick();
  ASSERT_EQ(std::rename(t.Real("d/s").c_str(), t.Real("d/t").c_str()), 0);
}
void MountOver(TempTree& t, const char* where) {
  g_mount = std::make_unique<ScopedMount>("tmpfs", t.Real(where), "tmpfs", 0);
  ASSERT_TRUE(g_mount->Mounted()) << g_mount->Why();
}
void MountOverIt(TempTree& t) { MountOver(t, "d"); }
void MountElsewhere(TempTree& t) { MountOver(t, "e"); }
void ListOther(TempTree&) { ASSERT_TRUE(ListSorted("C:\\e\\*.*")); }
void ReuseOff(TempTree&) { EnableListingReuse(false); }

// A reader's copies are kept by path, so another listing between leaves them; the walk keeps
// only its last closed listing.
// A mount anywhere sends the second pass back to the root (the walk's own copy is then
// taken only with a fresh handle of the same stamp); a mount over d itself leaves nothing
// to list.
const ChangeCase kChangeCases[] = {
    // label                     settled mounts between             reused after   next listing
    //                                                               listing reader
    {"Unchanged",                  true,  false, Nothing,           true,  true,  kFirst},
    {"ChangedTooRecently",         false, false, Nothing,           false, false, kFirst},
    {"FileCreated",                true,  false, CreateFile,        false, false, kCreated},
    {"FileRemoved",                true,  false, RemoveFile,        false, false, kRemoved},
    {"SubdirectoryRenamed",        true,  false, RenameSubdirectory, false, false, kRenamed},
    {"TimesSetBack",               true,  false, TouchOnly,         false, false, kFirst},
    {"ReplacedByAnotherDirectory", true,  false, ReplaceDirectory,  false, false, kReplaced},
    {"SwappedForASymlink",         true,  false, SwapForSymlink,    false, false, std::nullopt},
    {"MovedAway",                  true,  false, MoveAway,          false, false, std::nullopt},
    {"MountedOver",                true,  true,  MountOverIt,       false, false, std::nullopt},
    {"MountMadeElsewhere",         true,  true,  MountElsewhere,    true,  true,  kFirst},
    {"AnotherListingBetween",      true,  false, ListOther,         false, true,  kFirst},
    {"ReuseTurnedOff",             true,  false, ReuseOff,          false, false, kFirst},
};

INSTANTIATE_TEST_SUITE_P(Rows, ReuseTest, testing::ValuesIn(kChangeCases), RowLabel());

class ReuseLimits : public ReuseTest {};

TEST_F(ReuseLimits, ListingClosedBeforeItsEndIsNotKept) {
  m_tree.Make({"d/"});
  m_tree.Make({"d/a"});
  m_tree.Make({"d/b"});
  ShiftReuseClock(10);
  WIN32_FIND_DATAA data;
  HANDLE listing = FindFirstFileA("C:\\d\\*.*", &data);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(FindNextFileA(listing, &data));  // ".."
  ASSERT_TRUE(FindNextFileA(listing, &data));  // one of the files
  FindClose(listing);

  const std::uint64_t before = ReusedListings();
  EXPECT_EQ(ListSorted("C:\\d\\*.*"), (Names{"../", "./", "a", "b"}));
  EXPECT_EQ(ReusedListings(), before);
}

// Only the very next listing after a directory's first, with the same text, is its second
// pass: a third listing in a row, or one after any other listing (a root's, another
// directory's), is a first listing again and yields every entry.
TEST_F(ReuseLimits, OnlyTheVeryNextListingIsTheSecondPass) {
  struct Row {
    const char* label;
    Names       patterns;  // listed in turn before the last listing of C:\d
    bool        subdirectoriesAlone;  // expected of that last listing
  };
  const Row rows[] = {
      {"SecondInARow", {"C:\\d\\*.*"}, true},
      {"ThirdInARow", {"C:\\d\\*.*", "C:\\d\\*.*"}, false},
      {"AfterTheRoot", {"C:\\d\\*.*", "C:\\*.*"}, false},
      {"AfterAnotherDirectory", {"C:\\d\\*.*", "C:\\e\\*.*"}, false},
      {"NextSweepsFirstAfterASecond", {"C:\\d\\*.*", "C:\\d\\*.*", "C:\\*.*"}, false},
  };
  MakeChangeTree(m_tree);
  ShiftReuseClock(10);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ListSorted("C:\\*.*");  // forgets what an earlier row kept
    for (const std::string& pattern : row.patterns) ASSERT_TRUE(ListSorted(pattern));
    EXPECT_EQ(ListSorted("C:\\d\\*.*"), row.subdirectoriesAlone ? Subdirectories(kFirst) : kFirst);
  }
}

// A copy that lacks entries (past its limit) is never kept, so neither way of taking the
// kept listing ever meets one (each checks again that what it hands out is whole).
TEST_F(ReuseLimits, CopyPastItsLimitIsNeverKept) {
  m_tree.Make({"d/s/"});
  ShiftReuseClock(10);
  for (const bool resolvedAfresh : {false, true}) {
    SCOPED_TRACE(resolvedAfresh ? "resolved afresh" : "from the kept handle");
    StampedDirectory dir = ResolveStamped(DriveRootFd('C'), "d", true);
    ASSERT_TRUE(dir.settled);
    auto copy = std::make_unique<ListingCopy>(8);
    DirectoryEntry entry;
    entry.name = "a-name-longer-than-the-limit";
    entry.length = std::strlen(entry.name);
    entry.directory = true;
    copy->Add(entry);
    ASSERT_FALSE(copy->Whole());
    ForgetKeptListingUnlessSecondPass("C:");  // a root's listing: nothing kept from before
    const DirectoryStamp stamp = dir.stamp;
    KeepClosedListing("C:\\d", std::move(dir.handle), &stamp, MountTableGeneration(), ReadMoment(),
                      std::move(copy));
    ASSERT_TRUE(ForgetKeptListingUnlessSecondPass("C:\\d"));
    if (resolvedAfresh)
      EXPECT_EQ(TakeKeptListing("C:\\d", &stamp), nullptr);
    else
      EXPECT_EQ(TakeUnchangedKeptListing("C:\\d").copy, nullptr);
  }
}

// The same for the readers' store: a reader's copy that lacks entries is never kept, so
// neither way of taking one hands it to the walk (each checks again that it is whole); a
// whole copy is handed out either way.
TEST(ReaderCopyStore, OnlyAWholeCopyIsHandedOut) {
  constexpr std::uint64_t kReadAhead = 7;  // the serial of the read-ahead the copies are of
  AgeReaderCopies(-60'000);  // the walk's clock held back: copies fresh however slow the machine
  Freshness::Now(kReadAhead);  // the mount table polled once, so the copies' moments are watched
  for (const bool whole : {true, false}) {
    for (const bool asRead : {true, false}) {
      SCOPED_TRACE(std::string(whole ? "whole" : "past its limit") + (asRead ? ", as read" : ", with its stamp"));
      ReaderCopies copies;
      auto copy = std::make_unique<ListingCopy>(whole ? ListingCopy::kLimit : 8);
      DirectoryEntry entry;
      entry.name = "a-name-longer-than-the-limit";
      entry.length = std::strlen(entry.name);
      entry.directory = true;
      copy->Add(entry);
      ASSERT_EQ(copy->Whole(), whole);
      DirectoryStamp stamp;
      stamp.inode = 42;
      copies.Begin("d");
      copies.Finish("d", std::string(4, '\1'), &stamp, ReadMomentNow(kReadAhead), std::move(copy));
      const bool handedOut =
          asRead ? copies.TakeCopyAsRead("d", Freshness::Now(kReadAhead), nullptr).copy != nullptr
                 : copies.TakeReaderCopy("d", stamp, nullptr) != nullptr;
      EXPECT_EQ(handedOut, whole);
    }
  }
  AgeReaderCopies(0);
}

TEST_F(ReuseLimits, BigDirectorysSecondListingIsItsSubdirectoriesInTheFirstsOrder) {
  // 3000 names of 30 bytes and more (over 64 KiB, two read batches and more), every tenth a
  // directory: the second listing is kept whatever the size, and is read from no disk
  m_tree.Make({"big/"});
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "entry-with-a-much-longer-name-" + std::to_string(i);
    m_tree.Make({"big/" + name + (i % 10 == 0 ? "/" : "")});
  }
  ShiftReuseClock(10);
  const auto first = ListInOrder("C:\\big\\*.*");
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 3002u);
  const std::uint64_t before = ReusedListings();
  const auto second = ListInOrder("C:\\big\\*.*");
  EXPECT_EQ(ReusedListings(), before + 1);
  EXPECT_EQ(second, Subdirectories(*first));
  EXPECT_EQ(second->size(), 302u);
}

TEST_F(ReuseLimits, AfterAnAncestorsRenameTheCopysNamesResolveAfreshAtThePathShown) {
  // the second listing of C:\p\d, p renamed between: d itself is untouched, so the copy is
  // yielded; a path built from its names resolves from the root, where p is no more (or is
  // another p), and nothing is reached or changed at the old place
  m_tree.Make({"p/d/s/x", "p/d/f"});
  ShiftReuseClock(10);
  ASSERT_EQ(ListSorted("C:\\p\\d\\*.*"), (Names{"../", "./", "f", "s/"}));
  ASSERT_EQ(std::rename(m_tree.Real("p").c_str(), m_tree.Real("q").c_str()), 0);
  const std::uint64_t before = ReusedListings();
  EXPECT_EQ(ListSorted("C:\\p\\d\\*.*"), (Names{"../", "./", "s/"}));
  EXPECT_EQ(ReusedListings(), before + 1);

  EXPECT_EQ(ListSorted("C:\\p\\d\\s\\*.*"), std::nullopt);
  EXPECT_FALSE(DeleteFileA("C:\\p\\d\\s\\x"));
  EXPECT_TRUE(m_tree.Exists("q/d/s/x"));
  m_tree.Make({"p/d/s/y"});
  EXPECT_EQ(ListSorted("C:\\p\\d\\s\\*.*"), (Names{"../", "./", "y"}));
}

TEST_F(ReuseLimits, EntryOfAReusedListingIsLookedUpThroughItsHandle) {
  m_tree.Make({"d/", "d/sub/", "d/file"});
  ShiftReuseClock(10);
  ASSERT_TRUE(ListSorted("C:\\d\\*.*"));
  const std::uint64_t before = ReusedListings();
  WIN32_FIND_DATAA data;
  HANDLE listing = FindFirstFileA("C:\\d\\*.*", &data);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);
  while (std::string(data.cFileName) != "sub") ASSERT_TRUE(FindNextFileA(listing, &data));
  EXPECT_EQ(ReusedListings(), before + 1);
  EXPECT_TRUE(LoadFindDataSize(&data));
  EXPECT_EQ(data.nFileSizeLow, 0u);
  FindClose(listing);
}

// A read-ahead reader's listing stands for the walk's first listing under the same rule:
// the readers read the drive while its root listing is open, then the directory is changed
// (or not) before the walk's own first listing of it.
class ReaderCopyTest : public DriveFixture {
 protected:
  void SetUp() override {
    DriveFixture::SetUp();
    EnableReadAhead(true);
  }
  void TearDown() override {
    g_mount.reset();
    ShiftReuseClock(0);
    EnableListingReuse(true);
    DriveFixture::TearDown();
  }

  // Opens the drive's root listing, which starts its readers, and waits until they have
  // read all they can reach; the caller closes the listing.
  static HANDLE RootWithReadersDone() {
    WIN32_FIND_DATAA data;
    HANDLE root = FindFirstFileA("C:\\*.*", &data);
    EXPECT_NE(root, INVALID_HANDLE_VALUE);
    if (ReadAhead::Active())
      ReadAhead::Active()->WaitUntilIdle();
    else
      ADD_FAILURE() << "no read-ahead started";
    return root;
  }
};
// How a change comes between a reader's copy and the walk's listing so that the copy is
// not taken as read (cache/fresh_copies.h) but only with the walk's fresh stamp: while the
// user is asked (the one wait of a sweep), or with the copy past its age bound.
enum class Between { kDuringAWait, kCopyAged };

class ReaderCopyRows : public ReaderCopyTest,
                       public testing::WithParamInterface<std::tuple<ChangeCase, Between>> {
 protected:
  void TearDown() override {
    AgeReaderCopies(0);
    ReaderCopyTest::TearDown();
  }
};

TEST_P(ReaderCopyRows, WalkListingIsAReadersCopyOnlyWhileTheDirectoryIsUnchanged) {
  const ChangeCase& c = std::get<0>(GetParam());
  const Between how = std::get<1>(GetParam());
  if (c.mounts) TOLVANE_REQUIRE(MountsRefused().empty(), MountsRefused());
  MakeChangeTree(m_tree);
  ShiftReuseClock(c.settled ? 10 : 0);

  HANDLE root = RootWithReadersDone();  // d, e and d/s are read and kept
  if (how == Between::kDuringAWait) {
    const UserWait wait;
    c.between(m_tree);
  } else {
    c.between(m_tree);
    AgeReaderCopies(Freshness::kFreshForMs);
  }
  const std::uint64_t before = ReusedListings();
  const auto listed = ListSorted("C:\\d\\*.*");
  const std::uint64_t reused = ReusedListings() - before;
  FindClose(root);

  EXPECT_EQ(reused, c.reusedAfterReader ? 1u : 0u);
  EXPECT_EQ(listed, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReaderCopyRows,
    testing::Combine(testing::ValuesIn(kChangeCases),
                     testing::Values(Between::kDuringAWait, Between::kCopyAged)),
    [](const testing::TestParamInfo<std::tuple<ChangeCase, Between>>& info) {
      return std::string(std::get<0>(info.param).label) +
             (std::get<1>(info.param) == Between::kDuringAWait ? "DuringAWait" : "CopyAged");
    });

// A reader's copy stands for the walk's listing as read, with no call of the walk's own,
// only while it is fresh: no wait on the user in progress when it was read nor begun since,
// and younger than its bound. A file made while nothing waited may or may not show (here,
// where the copy is taken as read, it does not); a file made during or before a wait shows.
struct AsReadCase {
  const char* label;        // row name
  bool        waitReading;  // a wait on the user is in progress while the readers read ...
  bool        waitHeld;     // ... and still while the walk lists (else it ends before)
  bool        waitAfter;    // a wait begins and ends after they read, before the change
  bool        aged;         // the copies count as past their age bound
  bool        changeShows;  // expected: the file made after the copies were read is listed
};

TOLVANE_ROW_PRINTS_ITS_LABEL(AsReadCase)

class CopyAsRead : public ReaderCopyTest, public testing::WithParamInterface<AsReadCase> {
 protected:
  void TearDown() override {
    AgeReaderCopies(0);
    ReaderCopyTest::TearDown();
  }
};

TEST_P(CopyAsRead, StandsForTheListingOnlyWhileFresh) {
  const AsReadCase& c = GetParam();
  m_tree.Make({"d/", "d/a", "d/s/"});
  ShiftReuseClock(10);
  if (c.waitReading) BeginUserWait();
  HANDLE root = RootWithReadersDone();
  if (c.waitReading && !c.waitHeld) EndUserWait();
  if (c.waitAfter) {
    BeginUserWait();
    EndUserWait();
  }
  m_tree.Make({"d/c"});
  if (c.aged) AgeReaderCopies(Freshness::kFreshForMs);

  const Names read = {"../", "./", "a", "s/"};
  const Names changed = {"../", "./", "a", "c", "s/"};
  EXPECT_EQ(ListSorted("C:\\d\\*.*"), c.changeShows ? changed : read);
  if (c.waitReading && c.waitHeld) EndUserWait();
  FindClose(root);
}

const AsReadCase kAsReadCases[] = {
    // label                  wait while  still  wait   aged   change
    //                        reading     held   after         shows
    {"NothingWaited",          false,      false, false, false, false},
    {"WaitWhileReading",       true,       false, false, false, true},
    {"WaitStillInProgress",    true,       true,  false, false, true},
    {"WaitBegunSince",         false,      false, true,  false, true},
    {"PastItsAge",             false,      false, false, true,  true},
};

INSTANTIATE_TEST_SUITE_P(Rows, CopyAsRead, testing::ValuesIn(kAsReadCases), RowLabel());

// A mount placed over d/s after the readers copied d and d/s. Once the walk has polled the
// mount table, d/s's copy is not taken as read: it is resolved afresh from the root, which
// the kernel refuses (another mount), so nothing of it is listed. A mount made inside the
// poll window (no poll since) is not seen by that take: the copy stands as a listing made
// just before the mount, and every action on its entries still resolves from the root and
// is refused. Either way the mounted file system receives no request.
struct MountAfterCopyCase {
  const char* label;       // row name
  bool        polled;      // the walk is held until a poll has run before its take
  bool        listed;      // expected: d\s is listed (its copy as read)
};

TOLVANE_ROW_PRINTS_ITS_LABEL(MountAfterCopyCase)

class MountAfterCopy : public ReaderCopyTest,
                       public testing::WithParamInterface<MountAfterCopyCase> {
 protected:
  void TearDown() override {
    HoldMountPolls(false);
    ReaderCopyTest::TearDown();
  }
};

TEST_P(MountAfterCopy, ReachesNothingOfTheMount) {
  const MountAfterCopyCase& c = GetParam();
  m_tree.Make({"d/", "d/s/", "d/s/x"});
  ShiftReuseClock(10);
  HANDLE root = RootWithReadersDone();
  HoldMountPolls(true);  // from here, no poll but the one the row asks for
  {
    StallingFuse fuse(m_tree.Real("d/s"), 50);
    if (!fuse.Mounted()) FindClose(root);
    TOLVANE_REQUIRE_ROOT(fuse.Mounted(), fuse.Why());
    if (c.polled) PollMountsBeforeNextTake();

    EXPECT_EQ(ListSorted("C:\\d\\*.*"), (Names{"../", "./", "s/"}));
    const auto inner = ListSorted("C:\\d\\s\\*.*");
    EXPECT_EQ(inner, c.listed ? std::optional<Names>(Names{"../", "./", "x"}) : std::nullopt);
    EXPECT_FALSE(DeleteFileA("C:\\d\\s\\x"));
    HANDLE file = CreateFileA("C:\\d\\s\\x", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, CREATE_ALWAYS, FILE_FLAG_WRITE_THROUGH, nullptr);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    FindClose(root);
    EXPECT_EQ(fuse.Requests(), std::vector<std::string>{});
  }
  EXPECT_TRUE(m_tree.Exists("d/s/x"));
}

const MountAfterCopyCase kMountAfterCopyCases[] = {
    // label                 polled  listed
    {"PolledBeforeTheTake",  true,   false},
    {"InsideThePollWindow",  false,  true},
};

INSTANTIATE_TEST_SUITE_P(Rows, MountAfterCopy, testing::ValuesIn(kMountAfterCopyCases),
                         RowLabel());

TEST_F(ReaderCopyTest, SecondListingAfterAReadersCopyIsReusedToo) {
  m_tree.Make({"d/", "d/a", "d/s/"});
  ShiftReuseClock(10);
  HANDLE root = RootWithReadersDone();
  const std::uint64_t before = ReusedListings();
  EXPECT_EQ(ListSorted("C:\\d\\*.*"), (Names{"../", "./", "a", "s/"}));
  EXPECT_EQ(ListSorted("C:\\d\\*.*"), (Names{"../", "./", "s/"}));
  EXPECT_EQ(ReusedListings() - before, 2u);
  FindClose(root);
}

TEST_F(ReaderCopyTest, SizeOfAnEntryFromAReadersCopyIsLookedUpFromTheRoot) {
  m_tree.Make({"d/"});
  m_tree.MakeFile("d/five", "12345");
  ShiftReuseClock(10);
  HANDLE root = RootWithReadersDone();
  WIN32_FIND_DATAA data;
  const std::uint64_t before = ReusedListings();
  HANDLE listing = FindFirstFileA("C:\\d\\*.*", &data);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);
  while (std::string(data.cFileName) != "five") ASSERT_TRUE(FindNextFileA(listing, &data));
  EXPECT_EQ(ReusedListings(), before + 1);
  EXPECT_TRUE(LoadFindDataSize(&data));
  EXPECT_EQ(data.nFileSizeLow, 5u);
  FindClose(listing);
  FindClose(root);
}

TEST_F(ReaderCopyTest, CopiesOfAWindowOfDirectoriesDeepDownAreAllKept) {
  // 900 directories 99 levels down (paths of 200 bytes, walk keys of 400), within the
  // readers' window with the chain above them: every reader's copy is kept within the
  // budget, so depth sends none of them back to the walk
  std::string chain;
  for (int i = 0; i < 99; ++i) chain += "c/";
  m_tree.Make({chain});
  for (int i = 0; i < 900; ++i) m_tree.Make({chain + "d" + std::to_string(i) + "/"});
  ShiftReuseClock(10);
  HANDLE root = RootWithReadersDone();
  std::string text = "C:";
  for (int i = 0; i < 99; ++i) text += "\\c";
  // in the walk's order: the chain's own listing order
  const auto order = ListInOrder(text + "\\*.*");
  ASSERT_TRUE(order);
  const std::uint64_t before = ReusedListings();
  for (const std::string& name : *order) {
    if (name == "./" || name == "../") continue;
    ASSERT_TRUE(ListSorted(text + "\\" + name.substr(0, name.size() - 1) + "\\*.*")) << name;
  }
  EXPECT_EQ(ReusedListings() - before, 900u);
  FindClose(root);
}

TEST_F(ReaderCopyTest, ReadersCopyOfAnotherDriveIsNeverTaken) {
  m_tree.Make({"d/"});
  m_tree.Make({"d/a"});
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_tree.Root()},
                                {'D', DRIVE_FIXED, m_outside.Root()}}));
  m_outside.Make({"d/"});
  m_outside.Make({"d/other"});
  ShiftReuseClock(10);
  HANDLE root = RootWithReadersDone();
  const std::uint64_t before = ReusedListings();
  EXPECT_EQ(ListSorted("D:\\d\\*.*"), (Names{"../", "./", "other"}));
  EXPECT_EQ(ReusedListings(), before);
  FindClose(root);
}

// --- file systems whose ctime tells no change ---------------------------------------------

// A drive typed as the mount table types it: reuse only where a directory's ctime moves on
// every change made to it. FAT and exFAT keep no change time (the kernel reports the
// modification time as it), NTFS and FUSE file systems report what their driver or server
// says; so a directory changed and its mtime set back looks unchanged there, and every
// listing is read from the disk. Each row lists C:\d once (the walk's own listing, or a
// reader's copy), adds a file, sets d's times back, and lists it again; then an unchanged
// directory e is listed twice (its second listing reused: e's subdirectories alone).
struct TypedDriveCase {
  const char* label;     // row name
  const char* fsType;    // the drive's type in the table ("" : the kernel's type of its root)
  bool        reusable;  // expected: an unchanged directory's listing is reused
};

TOLVANE_ROW_PRINTS_ITS_LABEL(TypedDriveCase)

class TypedDrive : public DriveFixture, public testing::WithParamInterface<TypedDriveCase> {
 protected:
  void TearDown() override {
    EnableReadAhead(true);
    ShiftReuseClock(0);
    DriveFixture::TearDown();
  }

  // Drive C: over the tree, typed as the row says.
  void UseTypedDrive() {
    Drive drive{'C', DRIVE_FIXED, m_tree.Root()};
    drive.fsType = GetParam().fsType;
    InstallDriveTable(DriveTable({drive}));
  }
};

// d's modification and access times set to `st`'s (the change time moves all the same here).
void SetTimesBack(const TempTree& tree, const struct stat& st) {
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, tree.Real("d").c_str(), times, 0), 0);
}

TEST_P(TypedDrive, ListingsAreReusedOnlyWhereTheChangeTimeTellsEveryChange) {
  const TypedDriveCase& c = GetParam();
  m_tree.Make({"d/", "d/a", "e/", "e/b", "e/s/"});
  for (const bool readAhead : {false, true}) {
    SCOPED_TRACE(readAhead ? "a reader's copy" : "the walk's own listing");
    UseTypedDrive();
    EnableReadAhead(readAhead);
    ShiftReuseClock(10);
    struct stat st;
    ASSERT_EQ(::stat(m_tree.Real("d").c_str(), &st), 0);

    // d: read, changed with its times set back during a wait on the user, listed again
    WIN32_FIND_DATAA data;
    HANDLE root = FindFirstFileA("C:\\*.*", &data);
    ASSERT_NE(root, INVALID_HANDLE_VALUE);
    if (readAhead) {
      ASSERT_NE(ReadAhead::Active(), nullptr);
      ReadAhead::Active()->WaitUntilIdle();
    } else {
      ASSERT_EQ(ListSorted("C:\\d\\*.*"), (Names{"../", "./", "a"}));
    }
    {
      const UserWait wait;  // made while the user is asked: a reader's copy is checked by its stamp
      WaitForClockTick();
      m_tree.Make({"d/added"});
      SetTimesBack(m_tree, st);
    }
    EXPECT_EQ(ListSorted("C:\\d\\*.*"), (Names{"../", "./", "a", "added"}));

    // e: unchanged
    const std::uint64_t before = ReusedListings();
    EXPECT_EQ(ListSorted("C:\\e\\*.*"), (Names{"../", "./", "b", "s/"}));
    const Names second = c.reusable ? Names{"../", "./", "s/"} : Names{"../", "./", "b", "s/"};
    EXPECT_EQ(ListSorted("C:\\e\\*.*"), second);
    EXPECT_EQ(ReusedListings() - before, c.reusable ? (readAhead ? 2u : 1u) : 0u);
    FindClose(root);
    ASSERT_EQ(::unlink(m_tree.Real("d/added").c_str()), 0);
  }
}

const TypedDriveCase kTypedDriveCases[] = {
    // label          type            reusable
    {"Vfat",          "vfat",         false},
    {"Msdos",         "msdos",        false},
    {"Exfat",         "exfat",        false},
    {"Ntfs3",         "ntfs3",        false},
    {"FuseNtfs",      "fuse.ntfs-3g", false},
    {"Fuseblk",       "fuseblk",      false},
    {"Ext4",          "ext4",         true},
    {"Xfs",           "xfs",          true},
    {"Btrfs",         "btrfs",        true},
    {"Tmpfs",         "tmpfs",        true},
    {"OverlayRoot",   "overlay",      true},
    {"TypeOfTheRoot", "",             true},  // the fixture's own file system (ext4, tmpfs, ...)
};

INSTANTIATE_TEST_SUITE_P(Types, TypedDrive, testing::ValuesIn(kTypedDriveCases), RowLabel());

}  // namespace

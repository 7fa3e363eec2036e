// Listings: what a directory yields, what is left out, symlinks, sizes and handle kinds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "fs_test_support.h"
#include "platform/fs/resolve/entry_type.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/fs/resolve/testing.h"

namespace {

using Names = std::vector<std::string>;

// Checks what the find calls yield for directories of a temp tree that the base fixture installs
// as drive C: around each test. Most tests build a tree and compare its sorted listing, where
// nullopt means the listing could not be opened. The later ones hold handles and find records
// themselves, to check sizes loaded on demand and the refusal of wrong or released handles. The
// switches for openat2 and entry types outlast a test, so a test that changes one puts it back at
// its end.
class Listing : public DriveFixture {};

TEST_F(Listing, RootHasNoDotsAndOtherDirectoriesListThemFirst) {
  m_tree.Make({"a.txt"});
  m_tree.Make({"sub/"});
  m_tree.Make({"sub/x"});
  m_tree.Make({"sub/inner/"});
  EXPECT_EQ(ListSorted("C:\\*.*"), (Names{"a.txt", "sub/"}));
  EXPECT_EQ(ListSorted("C:\\*"), (Names{"a.txt", "sub/"}));

  // Order matters here, and sorting would hide it: "../" sorts before "./" because '.' is a lower
  // byte than '/'. Only the two dots have a fixed place; the other entries are compared sorted.
  const auto inOrder = ListInOrder("C:\\sub\\*.*");
  ASSERT_TRUE(inOrder);
  ASSERT_EQ(inOrder->size(), 4u);
  EXPECT_EQ((*inOrder)[0], "./");
  EXPECT_EQ((*inOrder)[1], "../");
  EXPECT_EQ(ListSorted("C:\\sub\\*"), (Names{"../", "./", "inner/", "x"}));
}

TEST_F(Listing, EmptyRootFailsAndEmptyDirectoryListsDots) {
  // A listing opens with its first entry. An empty root has none, since roots yield no dots, so
  // opening it fails, while an empty subdirectory still has its two dots.
  EXPECT_EQ(ListSorted("C:\\*.*"), std::nullopt);
  m_tree.Make({"empty/"});
  EXPECT_EQ(ListSorted("C:\\empty\\*.*"), (Names{"../", "./"}));
}

TEST_F(Listing, PatternsThatListNothing) {
  m_tree.Make({"sub/"});
  m_tree.Make({"sub/x"});
  m_tree.Make({"file"});
  m_outside.Make({"secret"});
  m_tree.Symlink("out", m_outside.Root());
  for (const char* pattern : {
           "C:\\sub\\*.txt",      // another wildcard
           "C:\\sub\\x",          // no wildcard at all
           "C:\\sub",             // a directory, no wildcard
           "C:\\sub\\",           // a trailing backslash
           "C:*.*",               // no backslash after the colon
           "C:\\\\*.*",           // an empty component
           "C:\\sub\\\\*.*",      // an empty component deeper down
           "Q:\\*.*",             // a letter with no drive
           "C:\\missing\\*.*",    // no such directory
           "C:\\file\\*.*",       // a file
           "C:\\sub\\..\\*.*",    // a ".." component
           "C:\\out\\*.*",        // a symlink to a directory outside the drive
           "\\*.*", "*.*", "",
       })
    EXPECT_EQ(ListSorted(pattern), std::nullopt) << pattern;
  WIN32_FIND_DATAA data;
  EXPECT_EQ(FindFirstFileA(nullptr, &data), INVALID_HANDLE_VALUE);
  // This directory lists well with a record to fill, so the null record is the only reason to
  // fail.
  EXPECT_EQ(FindFirstFileA("C:\\sub\\*.*", nullptr), INVALID_HANDLE_VALUE);
}

TEST_F(Listing, UnwritableNamesAndTooLongPathsAreLeftOutNeighboursStay) {
  m_tree.Make({"d/"});
  const std::string fits(254, 'f');  // "C:\d\" + 254 bytes + zero = 260
  // One byte more than fits: 5 + 255 + the zero = 261.
  const std::string tooLong(255, 'g');
  m_tree.Make({"d/before"});
  // In a drive path this backslash would read as a separator, so the name cannot be written and is
  // left out.
  m_tree.Make({"d/back\\slash"});
  m_tree.Make({"d/" + fits});
  m_tree.Make({"d/" + tooLong});
  // The length limit holds for directories as well as files.
  m_tree.Make({"d/" + std::string(255, 'h') + "/"});
  m_tree.Make({"d/after"});
  EXPECT_EQ(ListSorted("C:\\d\\*.*"), (Names{"../", "./", "after", "before", fits}));
  EXPECT_EQ(ListSorted("C:\\*.*"), (Names{"d/"}));
}

TEST_F(Listing, DeepPatternLimitsNamesByItsOwnLength) {
  // dir path of 250 bytes: names of up to 8 bytes fit ("\" + 8 + zero = 260)
  std::string rel;
  std::string drivePath = "C:";
  while (drivePath.size() < 240) {
    rel += (rel.empty() ? "" : "/") + std::string(9, 'p');
    drivePath += "\\" + std::string(9, 'p');
    m_tree.Make({rel + "/"});
  }
  // The loop stops at 2 + 24 * 10 = 242 bytes, so room is 260 - 2 - 242 = 16; the 2 pays for the
  // backslash and the terminating zero. A name of 16 bytes is listed and one of 17 is left out.
  const std::size_t room = MAX_PATH - 2 - drivePath.size();
  m_tree.Make({rel + "/" + std::string(room, 'a')});
  m_tree.Make({rel + "/" + std::string(room + 1, 'b')});
  EXPECT_EQ(ListSorted(drivePath + "\\*.*"), (Names{"../", "./", std::string(room, 'a')}));
}

TEST_F(Listing, SymlinksAreFilesAndNeverListedThrough) {
  m_tree.MakeFile("target.txt", "data");
  m_tree.Make({"realdir/"});
  m_tree.Make({"realdir/inside"});
  m_tree.Make({"realdir/deeper/"});
  m_outside.Make({"outdir/"});
  m_outside.Make({"outdir/secret"});
  m_tree.Symlink("to-file", "target.txt");
  m_tree.Symlink("to-dir", "realdir");
  m_tree.Symlink("to-outside", m_outside.Real("outdir"));
  // A link to itself and a link to nothing are still listed, because an entry is shown without
  // being followed.
  m_tree.Symlink("loop", "loop");
  m_tree.Symlink("dangling", "nothing-here");
  m_tree.Make({"sub/"});
  m_tree.Symlink("sub/up", "..");
  EXPECT_EQ(ListSorted("C:\\*.*"), (Names{"dangling", "loop", "realdir/", "sub/", "target.txt",
                                          "to-dir", "to-file", "to-outside"}));
  for (const bool openat2 : {true, false}) {
    UseOpenat2(openat2);
    // The link stands either last before the wildcard or midway, as in to-dir\deeper. Several
    // targets are real directories inside the drive, so staying within the drive does not make a
    // link listable.
    for (const char* pattern : {"C:\\to-dir\\*.*", "C:\\to-outside\\*.*", "C:\\loop\\*.*",
                                "C:\\sub\\up\\*.*", "C:\\to-file\\*.*", "C:\\dangling\\*.*",
                                "C:\\to-dir\\deeper\\*.*", "C:\\sub\\up\\realdir\\*.*"})
      EXPECT_EQ(ListSorted(pattern), std::nullopt) << pattern << " openat2=" << openat2;
    // The real directory still lists in both modes, so the failures above come from the links and
    // not from the mode.
    EXPECT_EQ(ListSorted("C:\\realdir\\*.*"), (Names{"../", "./", "deeper/", "inside"}));
  }
  UseOpenat2(true);
}

TEST_F(Listing, WithoutEntryTypesEveryEntryIsStillToldApart) {
  // a file system that reports no types (DT_UNKNOWN for every entry) lists the same
  m_tree.MakeFile("file", "x");
  m_tree.Make({"dir/"});
  m_tree.Make({"dir/deeper/"});
  m_tree.Make({"dir/inner"});
  m_tree.Symlink("to-dir", "dir");
  m_tree.Symlink("to-file", "file");
  m_tree.Symlink("dangling", "nothing-here");
  m_tree.Fifo("fifo");
  // The first round uses the types the file system reports, the second ignores them, and both must
  // give the same names. A check that followed links would mark to-dir with a slash in the second
  // round.
  for (const bool ignored : {false, true}) {
    IgnoreEntryTypes(ignored);
    EXPECT_EQ(ListSorted("C:\\*.*"),
              (Names{"dangling", "dir/", "fifo", "file", "to-dir", "to-file"})) << ignored;
    EXPECT_EQ(ListSorted("C:\\dir\\*.*"), (Names{"../", "./", "deeper/", "inner"})) << ignored;
    EXPECT_EQ(ListSorted("C:\\dir\\deeper\\*.*"), (Names{"../", "./"})) << ignored;
  }
  IgnoreEntryTypes(false);
}

TEST_F(Listing, NamesAreBytes) {
  // Names come back byte for byte: newlines, bytes that are not UTF-8, a leading blank and a
  // trailing dot all survive. Here "*.*" is an ordinary file name, not a pattern.
  const Names odd = {"-rf", "line\nbreak", "\xff\xfe latin1 \xe9", "tab\there", " lead", "*.*",
                     "trailing."};
  for (const std::string& name : odd) m_tree.Make({name});
  Names expected = odd;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListSorted("C:\\*.*"), expected);
}

TEST_F(Listing, LargeDirectorySpanningManyReadsListsEachEntryOnce) {
  m_tree.Make({"big/"});
  Names expected = {"../", "./"};
  // The names are 27 to 30 bytes long, 88,890 bytes in all. Comparing the full sorted lists shows
  // any name lost or repeated where one read ends and the next begins.
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "entry-with-a-longish-name-" + std::to_string(i);
    m_tree.Make({"big/" + name});
    expected.push_back(name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListSorted("C:\\big\\*.*"), expected);
}

TEST_F(Listing, ManyListingsOpenAtOnce) {
  // the walk holds one listing per level of depth
  std::string rel = "n";
  std::string drivePath = "C:\\n";
  m_tree.Make({rel + "/"});
  std::vector<HANDLE> open;
  WIN32_FIND_DATAA data;
  for (int depth = 0; depth < 120; ++depth) {
    HANDLE listing = FindFirstFileA((drivePath + "\\*.*").c_str(), &data);
    ASSERT_NE(listing, INVALID_HANDLE_VALUE) << depth;
    open.push_back(listing);
    // Each level adds 2 bytes, so the last of the 120 rounds lists a directory path of 4 + 119 * 2
    // = 242 bytes. The stop keeps the path below MAX_PATH should the depth be raised.
    if (drivePath.size() + 2 >= static_cast<std::size_t>(MAX_PATH) - 4) break;
    rel += "/n";
    drivePath += "\\n";
    m_tree.Make({rel + "/"});
  }
  // All listings share one record but keep their own position: each has yielded only "." so far.
  for (HANDLE listing : open) EXPECT_TRUE(FindNextFileA(listing, &data));  // ".."
  for (HANDLE listing : open) EXPECT_TRUE(FindClose(listing));
}

TEST_F(Listing, SizeIsLoadedOnDemandForTheEntryItself) {
  m_tree.MakeFile("five", "12345");
  m_tree.Make({"empty"});
  m_tree.Symlink("link", "five");  // its own size: the 4 bytes of "five"
  m_tree.Make({"dir/"});
  m_tree.MakeFile("gone", "xx");

  WIN32_FIND_DATAA data;
  HANDLE listing = FindFirstFileA("C:\\*.*", &data);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);
  std::map<std::string, std::pair<BOOL, std::uint64_t>> sizes;
  WIN32_FIND_DATAA goneRecord{};
  do {
    EXPECT_EQ(data.nFileSizeLow, 0u);  // nothing stat'ed until asked
    if (std::string(data.cFileName) == "gone") {
      goneRecord = data;
      // In a do-while loop, continue jumps to the condition, so FindNextFileA still moves on to
      // the next entry.
      continue;
    }
    const BOOL ok = LoadFindDataSize(&data);
    sizes[data.cFileName] = {ok, (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow};
  } while (FindNextFileA(listing, &data));

  using Entry = std::pair<BOOL, std::uint64_t>;
  EXPECT_EQ(sizes["five"], (Entry{TRUE, 5}));
  EXPECT_EQ(sizes["empty"], (Entry{TRUE, 0}));
  EXPECT_EQ(sizes["link"], (Entry{TRUE, 4}));
  EXPECT_EQ(sizes["dir"], (Entry{TRUE, 0}));

  // a vanished entry, then a record whose listing is closed
  ASSERT_EQ(::unlink(m_tree.Real("gone").c_str()), 0);
  // A stale size is planted so that the check below can tell a cleared field from an untouched
  // one.
  goneRecord.nFileSizeLow = 7;
  EXPECT_FALSE(LoadFindDataSize(&goneRecord));
  EXPECT_EQ(goneRecord.nFileSizeLow, 0u);
  EXPECT_TRUE(FindClose(listing));
  // The name exists on the drive, which leaves the closed listing as the reason to refuse.
  std::strcpy(data.cFileName, "five");
  EXPECT_FALSE(LoadFindDataSize(&data));
  EXPECT_EQ(data.nFileSizeLow, 0u);
  data.listingId = -1;
  EXPECT_FALSE(LoadFindDataSize(&data));
  EXPECT_FALSE(LoadFindDataSize(nullptr));
}

TEST_F(Listing, RecordOfAClosedListingStaysClosedWhenItsDescriptorIsReused) {
  m_tree.Make({"one/"});
  m_tree.Make({"two/"});
  m_tree.MakeFile("one/same", "1");
  m_tree.MakeFile("two/same", "22222");
  WIN32_FIND_DATAA stale;
  HANDLE first = FindFirstFileA("C:\\one\\*.*", &stale);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  // Both directories hold a file of this name, with 1 byte in one and 5 in two. A record matched
  // by descriptor alone could pick up the size 5 from the second listing.
  std::strcpy(stale.cFileName, "same");
  ASSERT_TRUE(FindClose(first));

  WIN32_FIND_DATAA data;
  HANDLE second = FindFirstFileA("C:\\two\\*.*", &data);  // likely the same descriptor
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(LoadFindDataSize(&stale));
  EXPECT_EQ(stale.nFileSizeLow, 0u);
  EXPECT_TRUE(FindClose(second));
}

TEST_F(Listing, SizeAboveFourGigabytesUsesTheHighHalf) {
  m_tree.Make({"sparse"});
  // Truncating upwards sets the size without writing data. 5 GiB + 3 splits into 1 in the high
  // half, worth 4 GiB, and 1 GiB + 3 in the low half. As the root yields no dots, the first record
  // is already this file.
  ASSERT_EQ(::truncate(m_tree.Real("sparse").c_str(), (std::int64_t{5} << 30) + 3), 0);
  WIN32_FIND_DATAA data;
  HANDLE listing = FindFirstFileA("C:\\*.*", &data);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(LoadFindDataSize(&data));
  EXPECT_EQ(data.nFileSizeHigh, 1u);
  EXPECT_EQ(data.nFileSizeLow, (1u << 30) + 3);
  FindClose(listing);
}

TEST_F(Listing, HandlesOfTheWrongKindOrReleasedAreRefused) {
  m_tree.Make({"f"});
  WIN32_FIND_DATAA data;
  HANDLE listing = FindFirstFileA("C:\\*.*", &data);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);
  HANDLE file = CreateFileA("C:\\g", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            CREATE_ALWAYS, FILE_FLAG_WRITE_THROUGH, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);

  // Each handle is offered to calls meant for the other kind. A refusal must leave the handle
  // open, which the successful SetFilePointer, FindClose and CloseHandle calls further down
  // confirm.
  EXPECT_FALSE(FindNextFileA(file, &data));
  EXPECT_FALSE(FindClose(file));
  EXPECT_FALSE(CloseHandle(listing));
  EXPECT_EQ(SetFilePointer(listing, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);  // still usable

  EXPECT_TRUE(FindClose(listing));
  // Releasing works once; after that the same value is refused like any unknown handle.
  EXPECT_FALSE(FindClose(listing));
  EXPECT_FALSE(FindNextFileA(listing, &data));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_FALSE(CloseHandle(file));
  for (HANDLE bad : {INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
    EXPECT_FALSE(FindNextFileA(bad, &data));
    EXPECT_FALSE(FindClose(bad));
    EXPECT_FALSE(CloseHandle(bad));
  }
}

TEST_F(Listing, DirectoryReplacedByAFileOrRemovedCannotBeListed) {
  m_tree.Make({"was-dir/"});
  ASSERT_EQ(::rmdir(m_tree.Real("was-dir").c_str()), 0);
  EXPECT_EQ(ListSorted("C:\\was-dir\\*.*"), std::nullopt);
  // Without the trailing slash, Make creates a file, so the name exists again but is no directory.
  m_tree.Make({"was-dir"});
  EXPECT_EQ(ListSorted("C:\\was-dir\\*.*"), std::nullopt);
}

}  // namespace

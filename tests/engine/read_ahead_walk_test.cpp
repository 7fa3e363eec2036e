// The file layer's read-ahead and listing reuse never change what a sweep does: the same
// questions, rows, counts and files left, with each of them on or off, on fixture trees that
// change under the walk; and no reader thread outlives a cancelled sweep.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ftw.h>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fs/base/user_waits.h"
#include "platform/fs/cache/listing_reuse.h"
#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/cache/testing.h"
#include "platform/fs/find/testing.h"
#include "platform/fs/resolve/active_drives.h"
#include "tests/engine/settled_caches.h"
#include "tests/engine/sweep_fixture.h"
#include "tests/support/clock_tick.h"
#include "tests/support/row_label.h"
#include "tests/support/scoped_mount.h"

namespace {

using Lines = std::vector<std::string>;

// One sweep's fixture: the drive's tree, a tree outside every drive, a host, a mount.
struct Scene {
  TempTree                     tree;     // drive C:
  TempTree                     outside;  // off every drive
  RecordingHost                host;     // answers Yes
  SweepState                   state;    // confirm on
  std::unique_ptr<ScopedMount> mount;    // a mount inside the drive, when a case makes one
};

struct EquivalenceCase {
  const char* label;              // row name
  const char* typed;              // the typed text
  void (*make)(Scene& scene);     // builds the trees and sets the host's hooks
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(EquivalenceCase)

// Every path left in `root`, relative, in sorted order.
Lines FilesLeft(const std::string& root) {
  static Lines* out = nullptr;
  static size_t skip = 0;
  Lines files;
  out = &files;
  skip = root.size();
  nftw(root.c_str(),
       [](const char* path, const struct stat*, int, struct FTW*) {
         out->push_back(std::string(path).substr(skip));
         return 0;
       },
       16, FTW_PHYS | FTW_MOUNT);
  std::sort(files.begin(), files.end());
  return files;
}

// What one sweep did: every host call in order, its result, and what is left of both trees.
struct Outcome {
  Lines        m_log;
  std::int32_t m_drives;
  std::int32_t m_found;
  Lines        m_left;
  Lines        m_leftOutside;
  bool operator==(const Outcome& o) const {
    return m_log == o.m_log && m_drives == o.m_drives && m_found == o.m_found && m_left == o.m_left &&
           m_leftOutside == o.m_leftOutside;
  }
};

Outcome SweepScene(const EquivalenceCase& c, bool readAhead, bool reuse) {
  EnableReadAhead(readAhead);
  EnableListingReuse(reuse);
  Scene scene;
  scene.host.m_answer = true;
  c.make(scene);
  scene.tree.Make({"Quiet/Still/file"});  // a subtree nothing changes: its listings reusable
  FixtureDrives drives({Drive{'C', DRIVE_FIXED, scene.tree.Root()}});
  scene.state.m_strFileName = c.typed;
  Outcome outcome;
  outcome.m_drives = SweepDrives(scene.state, scene.host);
  outcome.m_log = scene.host.m_log;
  outcome.m_found = scene.state.m_nFound;
  scene.mount.reset();
  outcome.m_left = FilesLeft(scene.tree.Root());
  outcome.m_leftOutside = FilesLeft(scene.outside.Root());
  return outcome;
}

class EquivalenceTest : public testing::TestWithParam<EquivalenceCase> {
 protected:
  SettledCaches m_caches;  // fixture trees settled; read-ahead and reuse on afterwards
};

TEST_P(EquivalenceTest, SameSweepWithReadAheadAndReuseOnOrOff) {
  const Outcome plain = SweepScene(GetParam(), false, false);
  for (const auto& [readAhead, reuse] : {std::pair{true, true}, std::pair{true, false},
                                          std::pair{false, true}}) {
    const std::uint64_t reusedBefore = ReusedListings();
    const Outcome other = SweepScene(GetParam(), readAhead, reuse);
    EXPECT_EQ(other.m_log, plain.m_log) << "readAhead=" << readAhead << " reuse=" << reuse;
    EXPECT_TRUE(other == plain) << "readAhead=" << readAhead << " reuse=" << reuse;
    if (reuse) {
      EXPECT_GT(ReusedListings(), reusedBefore) << "no listing was reused";
    }
  }
  EXPECT_TRUE(ReadAhead::ReadersEndWithin(std::chrono::seconds(10)));
}

// A hook's change, stamped later than anything listed before it, and made while the user
// is asked (base/user_waits.h): what a sweep promises to find is every file there when it
// starts or when the last question was answered, so a change the copies read ahead must
// show is one made during a wait. (A change made while nothing waits may or may not be
// found, with read-ahead on or off: cache/fresh_copies.h.)
void Change(const std::function<void()>& change) {
  const UserWait wait;
  WaitForClockTick();
  change();
}

const EquivalenceCase kCases[] = {
    {"SymlinksToOutside", "Plan.txt",
     [](Scene& s) {
       s.outside.Make({"Plan.txt", "Dir/Plan.txt"});
       s.tree.Make({"Work/Sub/Plan.txt", "Work/Plan.txt"});
       s.tree.Symlink("Work/Link", s.outside.Root());
       s.tree.Symlink("Work/Sub/Loop", "..");
       s.tree.Symlink("Top", s.outside.Real("Dir"));
     }},
    {"MountInsideTheDrive", "Plan.txt",
     [](Scene& s) {
       s.tree.Make({"Work/mnt/", "Work/Plan.txt", "Work/Sub/Plan.txt"});
       s.mount = std::make_unique<ScopedMount>("tmpfs", s.tree.Real("Work/mnt"), "tmpfs", 0);
       s.tree.Make({"Work/mnt/Plan.txt", "Work/mnt/Deep/Plan.txt"});
     }},
    {"NamesWithBackslashes", "Plan.txt",
     [](Scene& s) {
       s.tree.Make({"Work/a\\b/Plan.txt", "Work/c\\Plan.txt", "Work/ok/Plan.txt"});
     }},
    {"OverLongPaths", "Plan.txt",
     [](Scene& s) {
       const std::string d = std::string(100, 'a') + "/" + std::string(100, 'b') + "/";
       s.tree.Make({d + std::string(46, 'f') + "/Plan.txt", d + std::string(47, 'g') + "/Plan.txt",
                    d + std::string(50, 'h') + "/x", d + std::string(51, 'k') + "/Plan.txt"});
     }},
    {"MadeUnreadableDuringTheWalk", "Plan.txt",
     [](Scene& s) {
       s.tree.Make({"Work/A/x", "Work/B/Plan.txt", "Work/B/C/Plan.txt"});
       s.host.m_onStatus = [&s](const std::string& text) {
         if (text == R"(C:\Work\A\x)")
           Change([&] { chmod(s.tree.Real("Work/B").c_str(), 0); });
       };
     }},
    {"RemovedDuringTheWalk", "Plan.txt",
     [](Scene& s) {
       s.tree.Make({"Work/A/x", "Work/B/Plan.txt", "Work/B/C/Plan.txt", "Work/D/Plan.txt"});
       s.host.m_onStatus = [&s](const std::string& text) {
         if (text != R"(C:\Work\A\x)") return;
         Change([&] {
           std::remove(s.tree.Real("Work/B/C/Plan.txt").c_str());
           std::remove(s.tree.Real("Work/B/C").c_str());
           std::remove(s.tree.Real("Work/B/Plan.txt").c_str());
           std::remove(s.tree.Real("Work/B").c_str());
         });
       };
     }},
    {"SwappedForASymlinkDuringTheWalk", "Plan.txt",
     [](Scene& s) {
       s.outside.Make({"Plan.txt", "Deep/Plan.txt"});
       s.tree.Make({"Work/A/x", "Work/B/Plan.txt", "Work/B/Deep/Plan.txt"});
       s.host.m_onStatus = [&s](const std::string& text) {
         if (text != R"(C:\Work\A\x)") return;
         Change([&] {
           std::rename(s.tree.Real("Work/B").c_str(), s.tree.Real("Moved").c_str());
           s.tree.Symlink("Work/B", s.outside.Root());
         });
       };
     }},
    {"CreatedBetweenTheTwoPasses", "Plan.txt",
     [](Scene& s) {
       s.tree.Make({"Work/a", "Work/Old/Plan.txt"});
       s.host.m_onStatus = [&s](const std::string& text) {
         if (text == R"(C:\Work\a)") Change([&] { s.tree.Make({"Work/New/Plan.txt"}); });
       };
     }},
    {"BigFolder", "Plan.txt",
     [](Scene& s) {
       // over 64 KiB of names, every hundredth a directory holding a match
       for (int i = 0; i < 2500; ++i) {
         const std::string name = "Work/Big/a-long-name-of-an-entry-" + std::to_string(i);
         s.tree.Make({i % 100 == 0 ? name + "/Plan.txt" : name});
       }
       s.tree.Make({"Work/Big/Plan.txt"});
     }},
    {"SubdirectoryRenamedBetweenThePasses", "Plan.txt",
     [](Scene& s) {
       s.tree.Make({"Work/B/x", "Work/B/Old/Plan.txt", "Work/B/Stays/Plan.txt"});
       s.host.m_onStatus = [&s](const std::string& text) {
         if (text != R"(C:\Work\B\x)") return;
         Change([&] { std::rename(s.tree.Real("Work/B/Old").c_str(), s.tree.Real("Work/B/New").c_str()); });
       };
     }},
    {"SwappedForASymlinkBetweenThePasses", "Plan.txt",
     [](Scene& s) {
       s.outside.Make({"Plan.txt", "Deep/Plan.txt"});
       s.tree.Make({"Work/B/x", "Work/B/Deep/Plan.txt"});
       s.host.m_onStatus = [&s](const std::string& text) {
         if (text != R"(C:\Work\B\x)") return;
         Change([&] {
           std::rename(s.tree.Real("Work/B").c_str(), s.tree.Real("Moved").c_str());
           s.tree.Symlink("Work/B", s.outside.Root());
         });
       };
     }},
    {"AncestorRenamedBetweenThePasses", "Plan.txt",
     [](Scene& s) {
       s.tree.Make({"Work/P/B/x", "Work/P/B/Deep/Plan.txt", "Work/P/Plan.txt"});
       s.host.m_onStatus = [&s](const std::string& text) {
         if (text != R"(C:\Work\P\B\x)") return;
         Change([&] { std::rename(s.tree.Real("Work/P").c_str(), s.tree.Real("Work/Q").c_str()); });
       };
     }},
    {"MadeWhileTheUserIsAsked", "Plan.txt",
     [](Scene& s) {
       // the readers have copied A\Sub before A's question; its match made while the user
       // is asked must show when A's second pass walks Sub after it
       s.tree.Make({"Work/A/Plan.txt", "Work/A/Sub/x"});
       s.host.m_onAsk = [&s](const std::string& question) {
         if (question.find(R"(C:\Work\A\Plan.txt)") == std::string::npos) return;
         if (ReadAhead::Active()) ReadAhead::Active()->WaitUntilIdle();
         WaitForClockTick();
         s.tree.Make({"Work/A/Sub/Plan.txt"});
       };
     }},
    {"MountedOverBetweenThePasses", "Plan.txt",
     [](Scene& s) {
       s.tree.Make({"Work/B/x", "Work/B/Deep/Plan.txt"});
       s.host.m_onStatus = [&s](const std::string& text) {
         if (text != R"(C:\Work\B\x)") return;
         Change([&] {
           s.mount = std::make_unique<ScopedMount>("tmpfs", s.tree.Real("Work/B"), "tmpfs", 0);
           s.tree.Make({"Work/B/Deep/Plan.txt"});
         });
       };
     }},
};

INSTANTIATE_TEST_SUITE_P(Rows, EquivalenceTest, testing::ValuesIn(kCases),
                         RowLabel());

// Two sweeps in one process over a tree nothing changes in between: the first asks about
// every match and is answered No, the second, with Confirm off, deletes every one, whether
// listings are reused or not. Each directory's listings are the walk's own pair, and the
// second sweep's first listing of a directory is never the first sweep's second.
struct TwoSweepCase {
  const char*              label;
  std::vector<std::string> drives[2];  // C: and D:, the paths to make (none: no such drive)
  std::vector<std::string> matches;    // every match, as its full path
};

TOLVANE_ROW_PRINTS_ITS_LABEL(TwoSweepCase)

class TwoSweepTest : public testing::TestWithParam<TwoSweepCase> {
 protected:
  SettledCaches m_caches;  // fixture trees settled at once; reuse on afterwards
};

TEST_P(TwoSweepTest, SecondSweepDeletesWhatTheFirstOnlyAskedAbout) {
  const TwoSweepCase& c = GetParam();
  for (const bool reuse : {true, false}) {
    SCOPED_TRACE(reuse ? "reuse on" : "reuse off");
    EnableListingReuse(reuse);
    TempTree trees[2];
    std::vector<Drive> table;
    for (int i = 0; i < 2; ++i) {
      if (c.drives[i].empty()) continue;
      trees[i].Make(c.drives[i]);
      table.push_back(Drive{static_cast<char>('C' + i), DRIVE_FIXED, trees[i].Root()});
    }
    FixtureDrives drives(table);
    Lines asked, deleted;
    for (const std::string& path : c.matches) {
      asked.push_back(Question(path));
      deleted.push_back(path + "| - deleted|1");
    }
    std::sort(asked.begin(), asked.end());
    std::sort(deleted.begin(), deleted.end());

    RecordingHost first;  // answers No
    SweepState state;
    state.m_strFileName = "Plan.txt";
    SweepDrives(state, first);
    Lines firstAsked = first.Lines("ask");
    std::sort(firstAsked.begin(), firstAsked.end());
    EXPECT_EQ(firstAsked, asked);
    EXPECT_TRUE(first.Lines("row").empty());

    RecordingHost second;
    state.m_bConfirm = 0;
    state.m_nFound = 0;
    SweepDrives(state, second);
    Lines rows = second.Lines("row");
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, deleted);
    EXPECT_EQ(state.m_nFound, static_cast<std::int32_t>(c.matches.size()));
    EXPECT_EQ(second.Lines("status"), first.Lines("status"));
  }
}

const TwoSweepCase kTwoSweepCases[] = {
    {"OneTopLevelDirectory",
     {{"plan.txt", "W/plan.txt", "W/x"}, {}},
     {R"(C:\plan.txt)", R"(C:\W\plan.txt)"}},
    {"OneTopLevelDirectoryAlone",
     {{"W/plan.txt", "W/x"}, {}},
     {R"(C:\W\plan.txt)"}},
    {"OnePerDrive",
     {{"W/plan.txt", "W/x"}, {"W/Plan.TXT", "W/y"}},
     {R"(C:\W\plan.txt)", R"(D:\W\Plan.TXT)"}},
    {"Nested",
     {{"W/plan.txt", "W/X/plan.txt", "W/X/Y/plan.txt", "W/X/Y/Z/"}, {}},
     {R"(C:\W\plan.txt)", R"(C:\W\X\plan.txt)", R"(C:\W\X\Y\plan.txt)"}},
    {"TwoTopLevelDirectories",
     {{"V/plan.txt", "W/plan.txt", "W/X/"}, {}},
     {R"(C:\V\plan.txt)", R"(C:\W\plan.txt)"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, TwoSweepTest, testing::ValuesIn(kTwoSweepCases), RowLabel());

class ReadAheadWalkTest : public SweepFixture {
 protected:
  void TearDown() override { ShiftReuseClock(0); }
};

TEST_F(ReadAheadWalkTest, DirectoryCreatedBetweenItsParentsTwoPassesIsWalked) {
  // Work's first pass shows a; the second pass, served from the first only if Work had not
  // changed, must see New and walk it.
  ShiftReuseClock(10);
  m_tree.Make({"Work/a", "Work/Old/b"});
  m_host.m_onStatus = [&](const std::string& text) {
    if (text == R"(C:\Work\a)") Change([&] { m_tree.Make({"Work/New/Plan.txt"}); });
  };
  m_host.m_answer = true;

  Sweep("Plan.txt");

  EXPECT_EQ(m_host.Lines("row"), Lines{R"(C:\Work\New\Plan.txt| - deleted|1)"});
  EXPECT_FALSE(m_tree.Exists("Work/New/Plan.txt"));
}

TEST_F(ReadAheadWalkTest, CancelledSweepLeavesNoReaderRunning) {
  m_tree.Make({"One/x", "One/Sub/y", "Two/x", "Three/x"});
  TempTree other;
  other.Make({"D/g"});
  UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}, Drive{'D', DRIVE_FIXED, other.Root()}});
  int readersDuringWalk = -1;
  m_host.m_onStatus = [&](const std::string&) {
    if (readersDuringWalk < 0) readersDuringWalk = ReadAhead::LiveReaders();
  };
  m_host.m_onPump = [&](int) { m_state.m_bCancel = 1; };

  EXPECT_EQ(Sweep("nothing"), 0);

  EXPECT_EQ(readersDuringWalk, ReadAheadReaders());
  EXPECT_EQ(m_host.m_pumps, 1);
  EXPECT_TRUE(ReadAhead::ReadersEndWithin(std::chrono::seconds(10)));
  EXPECT_EQ(ReadAhead::Active(), nullptr);
}

// The walk's contract with the file layer (engine/walk_tree.h): the readers' prediction,
// every directory they find in the order of its walk key, is the walk's order of listings,
// each directory listed twice in a row; and both leave out the same over-long directory.
TEST_F(ReadAheadWalkTest, ReadersPredictTheWalksOrderOfListings) {
  const std::string deep = std::string(100, 'a') + "/" + std::string(100, 'b') + "/";
  const std::string fits = deep + std::string(50, 'f');     // "C:\" and it: 255 bytes
  const std::string tooLong = deep + std::string(51, 'g');  // 256: its pattern would not fit
  m_tree.Make({"Work/B/x", "Work/A/D/x", "Work/A/C/", "Work/E/", "Top/F/", "Top/G/H/",
               fits + "/", tooLong + "/"});
  UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}});

  std::mutex lock;
  std::map<std::string, std::string> byKey;  // walk key -> directory, as the readers found it
  WatchReadAhead([&](const std::string& relative, const std::string& key) {
    std::lock_guard<std::mutex> guard(lock);
    if (!relative.empty()) byKey[key] = relative;
  });
  {
    const std::unique_ptr<ReadAhead> readers = ReadAhead::Start(DriveRootFd('C'), 'C');
    ASSERT_TRUE(readers);
    readers->WaitUntilIdle();
  }
  WatchReadAhead(nullptr);
  Lines predicted;
  for (const auto& [key, relative] : byKey) {
    std::string pattern = "C:\\" + relative + kEveryEntryPattern;
    std::replace(pattern.begin(), pattern.end(), '/', '\\');
    predicted.insert(predicted.end(), {pattern, pattern});  // first pass, then the second
  }

  Lines listed;  // the walk's listings below the root, read-ahead off
  WatchListings([&](const char* pattern) {
    if (std::string(pattern) != "C:\\*.*") listed.push_back(pattern);
  });
  EnableReadAhead(false);
  Sweep("nothing");
  EnableReadAhead(true);
  WatchListings(nullptr);

  EXPECT_EQ(listed, predicted);
  Lines found;
  for (const auto& entry : byKey) found.push_back(entry.second);
  EXPECT_EQ(found.size(), 13u);  // ten in Work and Top, and `fits` with its two parents
  EXPECT_NE(std::find(found.begin(), found.end(), fits), found.end());
  EXPECT_EQ(std::find(found.begin(), found.end(), tooLong), found.end());
}

}  // namespace

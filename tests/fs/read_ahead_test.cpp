// Read-ahead: the readers reach exactly the directories a walk may list, change nothing, and
// are gone once the drive's root listing is closed.
#include <gtest/gtest.h>

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "fs_test_support.h"
#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/cache/testing.h"
#include "platform/fs/drives/mount_entry.h"
#include "platform/fs/resolve/active_drives.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "tests/support/row_label.h"
#include "tests/support/scoped_mount.h"
#include "tests/support/test_namespaces.h"

namespace {

using Paths = std::set<std::string>;

// Reader threads of this process, by the name the layer gives them.
int NamedReaderThreads() {
  int count = 0;
  DIR* tasks = opendir("/proc/self/task");
  while (dirent* task = tasks ? readdir(tasks) : nullptr) {
    if (task->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
    std::string name;
    if (std::getline(comm, name) && name == "tolvane-reader") ++count;
  }
  if (tasks) closedir(tasks);
  return count;
}

// Opens C:\ and lets the readers read all they can reach; the directories they opened.
Paths ReadAheadOfDrive() {
  Paths opened;
  std::mutex lock;
  WatchReadAhead([&](const std::string& relative, const std::string&) {
    std::lock_guard<std::mutex> guard(lock);
    opened.insert(relative);
  });
  WIN32_FIND_DATAA data;
  HANDLE root = FindFirstFileA("C:\\*.*", &data);
  EXPECT_NE(root, INVALID_HANDLE_VALUE);
  if (ReadAhead::Active()) ReadAhead::Active()->WaitUntilIdle();
  FindClose(root);
  WatchReadAhead(nullptr);
  return opened;
}

class ReadAheadTest : public DriveFixture {
 protected:
  void TearDown() override {
    EnableReadAhead(true);
    DriveFixture::TearDown();
  }
};

TEST_F(ReadAheadTest, ReadersOpenExactlyTheDirectoriesAWalkCanList) {
  const std::string a(100, 'a'), b(100, 'b');
  const std::string fits(50, 'h'), tooLong(51, 'k');  // patterns of 259 and 260 bytes
  for (const std::string& dir : {std::string("w"), std::string("w/x"), std::string("w/x/y"),
                                 a, a + "/" + b, a + "/" + b + "/" + fits,
                                 a + "/" + b + "/" + tooLong, std::string("back\\slash"),
                                 std::string("back\\slash/inner"), std::string("mnt")})
    m_tree.Make({dir + "/"});
  m_tree.Make({"w/file"});
  m_outside.Make({"secret/"});
  m_tree.Symlink("w/link", m_outside.Root());
  m_tree.Symlink("w/x/up", "..");
  ScopedMount disk("tmpfs", m_tree.Real("mnt"), "tmpfs", 0);
  if (disk.Mounted()) m_tree.Make({"mnt/inner/"});

  const Paths expected = {"", "w", "w/x", "w/x/y", a, a + "/" + b, a + "/" + b + "/" + fits};
  EXPECT_EQ(ReadAheadOfDrive(), expected);
}

// Waits until `opened` reaches `count` (at most 30 s), then a moment more, and returns it:
// a reader that would go past its window has had time to.
std::size_t OpenedOnceAt(const std::atomic<std::size_t>& opened, std::size_t count) {
  for (int i = 0; i < 3000 && opened.load() < count; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return opened.load();
}

// With the walk standing at the root, the readers open kWindow directories (the root among
// them) and wait; once the walk has reached kResume directories, they go kResume further.
TEST_F(ReadAheadTest, ReadersNeverRunFurtherAheadThanTheirWindow) {
  const std::size_t window = ReadAhead::kWindow, resume = ReadAhead::kResume;
  for (std::size_t i = 0; i < window + resume + 100; ++i)
    m_tree.Make({"d" + std::to_string(i) + "/"});
  std::atomic<std::size_t> opened{0};
  WatchReadAhead([&](const std::string&, const std::string&) { ++opened; });
  // one reader: the window is the read-ahead's, whatever its readers; and ThreadSanitizer,
  // which does not know that each reader has a descriptor table of its own, takes two
  // readers' closes of one descriptor number for a race
  SetReadAheadReaders(1);
  {
    const std::unique_ptr<ReadAhead> readers = ReadAhead::Start(DriveRootFd('C'), 'C');
    ASSERT_TRUE(readers);
    EXPECT_EQ(OpenedOnceAt(opened, window), window);
    for (std::size_t i = 0; i + 1 < resume; ++i) readers->ReachedStartingReaders();
    EXPECT_EQ(OpenedOnceAt(opened, window), window);  // not yet room for kResume more
    readers->ReachedStartingReaders();
    EXPECT_EQ(OpenedOnceAt(opened, window + resume), window + resume);
  }
  SetReadAheadReaders(0);  // back to the pool sized by the disk
  WatchReadAhead(nullptr);
}

TEST_F(ReadAheadTest, ReadersChangeNothing) {
  for (int i = 0; i < 20; ++i) {
    m_tree.Make({"d" + std::to_string(i) + "/"});
    m_tree.Make({"d" + std::to_string(i) + "/f"});
    m_tree.Make({"d" + std::to_string(i) + "/e/"});
  }
  // every entry's identity, type, size and change times (reading moves only access times)
  using Entry = std::tuple<std::string, ino_t, mode_t, off_t, long, long, long, long>;
  static std::set<Entry>* seen = nullptr;
  auto snapshot = [&] {
    std::set<Entry> entries;
    seen = &entries;
    nftw(m_tree.Root().c_str(),
         [](const char* path, const struct stat* st, int, struct FTW*) {
           seen->insert({path, st->st_ino, st->st_mode, st->st_size, st->st_mtim.tv_sec,
                         st->st_mtim.tv_nsec, st->st_ctim.tv_sec, st->st_ctim.tv_nsec});
           return 0;
         },
         16, FTW_PHYS);
    return entries;
  };
  const std::set<Entry> before = snapshot();
  EXPECT_EQ(ReadAheadOfDrive().size(), 41u);  // the root and its 40 directories
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ReadAheadTest, ReadersRunWhileTheRootListingIsOpenAndAreGoneWhenItCloses) {
  for (int i = 0; i < 200; ++i) m_tree.Make({"d" + std::to_string(i) + "/"});
  WIN32_FIND_DATAA data;
  HANDLE root = FindFirstFileA("C:\\*.*", &data);
  ASSERT_NE(root, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadAhead::LiveReaders(), ReadAheadReaders());
  EXPECT_EQ(NamedReaderThreads(), ReadAheadReaders());

  FindClose(root);  // mid-tree, most likely: they stop at their next entry
  EXPECT_TRUE(ReadAhead::ReadersEndWithin(std::chrono::seconds(10)));
  EXPECT_EQ(ReadAhead::Active(), nullptr);
}

TEST_F(ReadAheadTest, TurnedOffStartsNoReader) {
  m_tree.Make({"d/"});
  EnableReadAhead(false);
  WIN32_FIND_DATAA data;
  HANDLE root = FindFirstFileA("C:\\*.*", &data);
  ASSERT_NE(root, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadAhead::Active(), nullptr);
  EXPECT_EQ(ReadAhead::LiveReaders(), 0);
  FindClose(root);
}

// --- a folder past a copy's budget ------------------------------------------------------

// A folder of 3000 entries of 30 bytes and more (about three copies' budget): a reader goes
// on past the budget only while there are subdirectories to queue; a folder of files alone
// it leaves to the walk, which reads it once.
struct BigFolderCase {
  const char* label;      // row name
  int         dirEvery;   // every so many entries a subdirectory; 0: files alone
  bool        readWhole;  // expected: the readers read every entry
};

TOLVANE_ROW_PRINTS_ITS_LABEL(BigFolderCase)

class BigFolder : public ReadAheadTest, public testing::WithParamInterface<BigFolderCase> {};

TEST_P(BigFolder, IsReadPastTheBudgetOnlyForItsSubdirectories) {
  const BigFolderCase& c = GetParam();
  constexpr int kEntries = 3000;
  m_tree.Make({"big/"});
  int subdirectories = 0;
  for (int i = 0; i < kEntries; ++i) {
    const bool dir = c.dirEvery > 0 && i % c.dirEvery == 0;
    subdirectories += dir ? 1 : 0;
    m_tree.Make({"big/entry-with-a-rather-long-name-" + std::to_string(i) + (dir ? "/" : "")});
  }
  const std::uint64_t before = EntriesReadByReaders();
  const Paths opened = ReadAheadOfDrive();
  const std::uint64_t read = EntriesReadByReaders() - before;  // the root's "big" too
  EXPECT_EQ(opened.size(), 2u + subdirectories);
  if (c.readWhole)
    EXPECT_EQ(read, kEntries + 1u);
  else
    EXPECT_LT(read, kEntries / 2u);
}

const BigFolderCase kBigFolderCases[] = {
    // label                    dir every  read whole
    {"FilesAlone",                  0,      false},
    {"EveryTenthASubdirectory",    10,      true},
};

INSTANTIATE_TEST_SUITE_P(Rows, BigFolder, testing::ValuesIn(kBigFolderCases), RowLabel());

// --- depth: opening from the directory just read ------------------------------------------

// Built with ThreadSanitizer the readers share the walk's descriptor table, and keep no
// directory open between reads (README S9: the walk's table is left alone).
#if defined(__SANITIZE_THREAD__)
constexpr bool kReadersOwnTables = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kReadersOwnTables = false;
#else
constexpr bool kReadersOwnTables = true;
#endif
#else
constexpr bool kReadersOwnTables = true;
#endif

// Where drive C:'s root lies, and whether readers may open a directory from the one they
// read before it: only on the root of a mount that shows its whole file system, where every
// directory of the mount lies beneath the drive's root.
struct ParentOpenCase {
  const char* label;       // row name
  const char* mount;       // what is mounted at the drive's root: "tmpfs", "bind" (of a
                           // subdirectory of another tree) or "" (a plain directory)
  bool        fromParent;  // expected: some directories opened from their parent's
};

TOLVANE_ROW_PRINTS_ITS_LABEL(ParentOpenCase)

class ParentOpen : public ReadAheadTest, public testing::WithParamInterface<ParentOpenCase> {};

TEST_P(ParentOpen, OnlyWhereTheRootIsAWholeMount) {
  const ParentOpenCase& c = GetParam();
  const std::string mount = c.mount;
  if (!mount.empty()) TOLVANE_REQUIRE(MountsRefused().empty(), MountsRefused());
  m_tree.Make({"drive/"});
  m_outside.Make({"fs/sub/"});
  std::unique_ptr<ScopedMount> mounted;
  if (mount == "tmpfs")
    mounted = std::make_unique<ScopedMount>("tmpfs", m_tree.Real("drive"), "tmpfs", 0);
  if (mount == "bind")
    mounted = std::make_unique<ScopedMount>(m_outside.Real("fs/sub"), m_tree.Real("drive"), "", MS_BIND);
  if (mounted) {
    ASSERT_TRUE(mounted->Mounted()) << mounted->Why();
  }
  // a chain below a bush: each directory is read by the reader that read its parent
  for (const char* dir : {"drive/a/", "drive/a/b/", "drive/a/b/c/", "drive/a/b/c/d/",
                          "drive/e/", "drive/e/f/"})
    m_tree.Make({dir});
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_tree.Real("drive")}}));

  const std::uint64_t before = ReaderOpensFromAParent();
  EXPECT_EQ(ReadAheadOfDrive(), (Paths{"", "a", "a/b", "a/b/c", "a/b/c/d", "e", "e/f"}));
  const std::uint64_t fromParents = ReaderOpensFromAParent() - before;
  if (c.fromParent && kReadersOwnTables)
    EXPECT_GT(fromParents, 0u);
  else
    EXPECT_EQ(fromParents, 0u);
}

const ParentOpenCase kParentOpenCases[] = {
    // label                   mount    from parent
    {"WholeMount",              "tmpfs", true},
    {"PlainDirectory",          "",      false},
    {"BindOfASubdirectory",     "bind",  false},
};

INSTANTIATE_TEST_SUITE_P(Rows, ParentOpen, testing::ValuesIn(kParentOpenCases), RowLabel());

// --- an automount point inside the drive ---------------------------------------------------

// True when /proc/self/mountinfo shows a mount at `path`.
bool MountedAt(const std::string& path) {
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream text;
  text << in.rdbuf();
  for (const MountEntry& entry : ParseMountInfo(text.str()))
    if (entry.mountPath == path) return true;
  return false;
}

// debugfs holds a kernel automount point of its own, "tracing": the first open that would
// enter it mounts tracefs there. With the drive's root on a debugfs mount, the readers (one
// open of each directory where openat2 is there, the checked component walk elsewhere),
// the walk's listings and a delete all reach "tracing", and none may trigger it.
// How a reader opens what it reads: one openat2 (on a kernel that refuses an automount
// point before it triggers it), the checked handle and "." of it (on any other kernel), or
// the component-wise walk (no openat2).
struct ReaderOpenCase {
  const char* label;
  bool openat2;    // openat2 there
  int oneOpen;     // UseOneOpenToRead's choice
  bool readsInOne; // a reader opens the automount point itself, to be refused
};
TOLVANE_ROW_PRINTS_ITS_LABEL(ReaderOpenCase)

const ReaderOpenCase kReaderOpenCases[] = {
    {"Openat2OneOpen", true, 1, true},
    {"Openat2CheckedHandle", true, 0, false},
    {"ComponentWalk", false, -1, false},
};

class AutomountPoint : public testing::TestWithParam<ReaderOpenCase> {
 protected:
  void TearDown() override {
    UseOpenat2(true);
    UseOneOpenToRead(-1);
    InstallDriveTable(DriveTable{});
  }
  TempTree m_tree;  // holds the debugfs mount
};

TEST_P(AutomountPoint, IsNeverTriggered) {
  const ReaderOpenCase& k = GetParam();
  UseOpenat2(k.openat2);
  UseOneOpenToRead(k.oneOpen);
  if (k.oneOpen == 1) {
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    if (!KernelRefusesAutomountsFirst(names.release))
      GTEST_SKIP() << "this kernel (" << names.release << ") would trigger it: never chosen here";
  }
  m_tree.Make({"dbg/"});
  ScopedMount debugfs("none", m_tree.Real("dbg"), "debugfs", 0);
  TOLVANE_REQUIRE_ROOT(debugfs.Mounted(), debugfs.Why());
  const std::string point = m_tree.Real("dbg") + "/tracing";
  ASSERT_FALSE(MountedAt(point));
  InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_tree.Real("dbg")}}));

  // the readers read all they reach while the root listing is open
  std::atomic<bool> opened{false};
  WatchReadAhead([&](const std::string& relative, const std::string&) {
    if (relative == "tracing") opened = true;
  });
  WIN32_FIND_DATAA data;
  HANDLE root = FindFirstFileA("C:\\*.*", &data);
  ASSERT_NE(root, INVALID_HANDLE_VALUE);
  bool listed = false;
  do {
    listed = listed || std::string(data.cFileName) == "tracing";
  } while (FindNextFileA(root, &data));
  ASSERT_NE(ReadAhead::Active(), nullptr);
  // a triggered tracefs holds more directories than the readers' window: never idle then
  EXPECT_TRUE(ReadAhead::Active()->IdleWithin(std::chrono::seconds(10)));
  EXPECT_TRUE(listed);
  // one open is refused there; the checked handle is of debugfs's own directory, read as such
  EXPECT_EQ(opened.load(), !k.readsInOne) << (k.readsInOne ? "a reader opened the automount point"
                                                            : "the reader did not take the checked handle");
  EXPECT_FALSE(MountedAt(point)) << "triggered by the readers";

  // the walk's listings of it and below it, and a delete below it
  ListSorted("C:\\tracing\\*.*");
  ListSorted("C:\\tracing\\events\\*.*");
  EXPECT_FALSE(DeleteFileA("C:\\tracing\\no-such-file"));
  FindClose(root);
  WatchReadAhead(nullptr);
  EXPECT_FALSE(MountedAt(point)) << "triggered by the listings or the delete";

  // what does trigger it: an open that enters it, and the check sees it
  const int entered = ::open(point.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (entered >= 0) ::close(entered);
  EXPECT_TRUE(MountedAt(point));
}

INSTANTIATE_TEST_SUITE_P(Resolution, AutomountPoint, testing::ValuesIn(kReaderOpenCases), RowLabel());

// Which kernels a reader opens in one openat2 on: those that refuse an automount point
// before they trigger it, Linux 6.18 and later; any release it cannot read is taken as older.
TEST(KernelRelease, RefusesAutomountsFirstFrom6Point18) {
  const struct {
    const char* release;
    bool refuses;
  } rows[] = {
      {"6.18.0", true},         {"6.18.2-amd64", true}, {"6.19", true},     {"7.3.0-fc-v793", true},
      {"10.0.1", true},         {"6.17.9-generic", false}, {"6.1.0-28-amd64", false},
      {"5.15.0-126-generic", false}, {"6.9.1", false},   {"6", false},       {"", false},
      {"six.eighteen", false},  {"6.", false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(KernelRefusesAutomountsFirst(row.release), row.refuses) << row.release;
}

// --- the pool's hand-over: parking, waking, periods ----------------------------------------

// What a read-ahead's readers did, as the seams tell it (each from a reader's thread, under
// the read-ahead's lock): directories opened, the pool's steps and the figures judged.
class PoolScene {
 public:
  // Sets the seams: periods of `length` directories, judged by `judge` (given the periods
  // ended so far, returns the readers wanted).
  PoolScene(std::uint64_t length, std::function<int(int periods)> judge) {
    ShortenReaderPoolPeriods(length);
    JudgeReaderPoolWith([this, judge](const ReaderPoolPeriod::Figures& figures, int periods) {
      std::lock_guard<std::mutex> guard(m_lock);
      m_backlogs.push_back(figures.backlog);
      m_waiting.push_back(figures.waiting);
      m_changed.notify_all();
      return judge(periods);
    });
    WatchReaderPool([this](PoolStep step) {
      std::lock_guard<std::mutex> guard(m_lock);
      if (step == PoolStep::kParked) ++m_parked;
      if (step == PoolStep::kUnparked) ++m_unparked;
      if (step == PoolStep::kWaiting) ++m_waits;
      m_changed.notify_all();
    });
    WatchReadAhead([this](const std::string&, const std::string&) {
      std::lock_guard<std::mutex> guard(m_lock);
      ++m_opened;
      m_changed.notify_all();
    });
  }
  ~PoolScene() {
    WatchReadAhead(nullptr);
    WatchReaderPool(nullptr);
    JudgeReaderPoolWith(nullptr);
    ShortenReaderPoolPeriods(0);
  }

  // Waits (20 s at most, the guard of a hung pool) until `done` holds; whether it did.
  bool WaitUntil(const std::function<bool()>& done) {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::seconds(20), done);
  }

  std::mutex              m_lock;      // guards everything below
  std::condition_variable m_changed;   // a count moved
  int                     m_opened = 0;    // directories opened
  int                     m_parked = 0;    // readers parked
  int                     m_unparked = 0;  // parked readers woken before the stop
  int                     m_waits = 0;     // times a reader began to wait for a push
  std::vector<bool>       m_backlogs;  // each period's backlog, in order
  std::vector<int>        m_waiting;   // each period's readers waiting at its end
};

// A chain of `levels` directories below the root, one in each: only one directory is ever
// pending, so every reader but the one reading it waits for work.
void MakeChain(TempTree& tree, int levels) {
  std::string path;
  for (int i = 0; i < levels; ++i) {
    path += "c/";
    tree.Make({path});
  }
}

class ReaderPoolTest : public DriveFixture {
 protected:
  static constexpr int kLevels = 60;  // the chain's directories; with the root, 61 to read

  // Starts the read-ahead of C: with every one of its readers started: the first holds the
  // root's read until all the others wait for work, so none begins late (a loaded machine
  // may start a thread after the chain is read).
  std::unique_ptr<ReadAhead> StartWithEveryReaderWaiting(PoolScene& scene) {
    const int readers = ReadAheadReaders();
    HoldReaderReads(true);
    std::unique_ptr<ReadAhead> started = ReadAhead::Start(DriveRootFd('C'), 'C');
    const bool waiting = started && scene.WaitUntil([&] { return scene.m_waits >= readers - 1; });
    HoldReaderReads(false);
    EXPECT_TRUE(waiting) << "not every reader started";
    return started;
  }
  void TearDown() override {
    HoldReaderReads(false);
    DriveFixture::TearDown();
  }
};

TEST_F(ReaderPoolTest, PeriodsEndEveryLengthAndTellWaitingReadersFromABacklog) {
  TOLVANE_REQUIRE(ReadAheadReaders() >= 2, "a machine of one core has a pool of one reader");
  MakeChain(m_tree, kLevels);
  PoolScene scene(5, [](int) { return ReadAheadReaders(); });
  {
    const std::unique_ptr<ReadAhead> readers = StartWithEveryReaderWaiting(scene);
    ASSERT_TRUE(readers);
    EXPECT_TRUE(scene.WaitUntil([&] { return scene.m_opened == kLevels + 1; }));
    readers->WaitUntilIdle();
  }
  std::lock_guard<std::mutex> guard(scene.m_lock);
  EXPECT_EQ(scene.m_backlogs.size(), std::size_t{(kLevels + 1) / 5});
  // once the other readers have started (they may begin late), they wait for work all
  // along: no period that ends with a reader waiting is a backlog
  std::size_t withWaiting = 0;
  for (std::size_t i = 0; i < scene.m_backlogs.size(); ++i) {
    if (scene.m_waiting[i] == 0) continue;
    ++withWaiting;
    EXPECT_FALSE(scene.m_backlogs[i]) << "period " << i;
  }
  EXPECT_GE(withWaiting, scene.m_backlogs.size() / 2) << "the waiting readers were not counted";
}

TEST_F(ReaderPoolTest, ReaderParkingPassesItsWakeOn) {
  // at the second period's end one reader is wanted: the one that judged parks with the
  // chain's next directory pending, and must wake a waiting reader for it (which parks in
  // turn and passes it on, until one is left at work)
  TOLVANE_REQUIRE(ReadAheadReaders() >= 2, "a machine of one core has a pool of one reader");
  MakeChain(m_tree, kLevels);
  PoolScene scene(5, [](int periods) { return periods >= 2 ? 1 : ReadAheadReaders(); });
  const std::unique_ptr<ReadAhead> readers = StartWithEveryReaderWaiting(scene);
  ASSERT_TRUE(readers);
  EXPECT_TRUE(scene.WaitUntil([&] { return scene.m_opened == kLevels + 1; }))
      << "the chain stalled";
  std::lock_guard<std::mutex> guard(scene.m_lock);  // the readers still count
  EXPECT_GE(scene.m_parked, 1);
}

TEST_F(ReaderPoolTest, ParkedReadersWakeWhenWantedAgainNotOnlyAtTheStop) {
  TOLVANE_REQUIRE(ReadAheadReaders() >= 2, "a machine of one core has a pool of one reader");
  MakeChain(m_tree, kLevels);
  const int first = ReadAheadReaders();
  PoolScene scene(5, [first](int periods) { return periods >= 2 && periods < 4 ? 1 : first; });
  const std::unique_ptr<ReadAhead> readers = StartWithEveryReaderWaiting(scene);
  ASSERT_TRUE(readers);
  EXPECT_TRUE(scene.WaitUntil([&] { return scene.m_unparked >= 1; })) << "no parked reader woken";
  EXPECT_TRUE(scene.WaitUntil([&] { return scene.m_opened == kLevels + 1; }));
}

}  // namespace

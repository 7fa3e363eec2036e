// Sweeps under tight limits and refused calls: a seccomp filter that answers faccessat2 with
// EPERM, statx refused on a deep chain while listings fill the descriptor table, a table of
// a few descriptors, and a file system without entry types. Every confirmed match is shown,
// counted and wiped or deleted: none is left (platform/fs/README.md says what a table too
// small for a wipe's three descriptors does). An immutable directory still keeps its file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fs/cache/testing.h"
#include "platform/fs/resolve/testing.h"
#include "tests/engine/sweep_fixture.h"
#include "tests/support/row_label.h"
#include "tests/support/without_openat2.h"

namespace {

// A chain c/c/.../c of `depth` levels and `wide` directories beside it, plan.txt in each.
void MakeTree(const TempTree& tree, int depth, int wide) {
  std::string path;
  for (int level = 0; level < depth; ++level) {
    path += "c/";
    tree.MakeFile(path + "plan.txt", "x");
  }
  for (int i = 0; i < wide; ++i) tree.MakeFile("wide/w" + std::to_string(i) + "/plan.txt", "x");
}

// The files named plan.txt left below `root`.
int MatchesLeft(const std::string& root) {
  static int left = 0;
  left = 0;
  nftw(root.c_str(),
       [](const char* path, const struct stat*, int, struct FTW* ftw) {
         left += std::string(path + ftw->base) == "plan.txt";
         return 0;
       },
       16, FTW_PHYS);
  return left;
}

struct TightCase {
  const char*       label;
  int               depth, wide;   // the tree
  rlim_t            files;         // RLIMIT_NOFILE in the child, as the headless sweep meets
                                   // it (0: as it is); see LimitAsTheSweepMeetsIt
  std::vector<long> refused;       // calls the child's filter answers with EPERM
  bool              noEntryTypes;  // every entry's type looked up through a handle
  bool              wipe;          // wipe, else delete
  bool              readAhead;     // the readers on (their threads have tables of their own)
};

TOLVANE_ROW_PRINTS_ITS_LABEL(TightCase)

class TightLimits : public SweepFixture, public testing::WithParamInterface<TightCase> {
 protected:
  void TearDown() override { EnableReadAhead(true); }
};

// Where the readers share the walk's descriptor table (the thread-sanitizer build), a limit
// on it bounds them too, at moments of their own.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kReadersShareTheTable = true;
#else
constexpr bool kReadersShareTheTable = false;
#endif
#elif defined(__SANITIZE_THREAD__)
constexpr bool kReadersShareTheTable = true;
#else
constexpr bool kReadersShareTheTable = false;
#endif

// The limit that leaves as many descriptors free as RLIMIT_NOFILE `files` leaves the headless
// sweep, which starts with the standard streams open: descriptors a sanitizer's runtime or
// the test's process holds besides come on top.
rlim_t LimitAsTheSweepMeetsIt(rlim_t files) {
  constexpr rlim_t kSweepHolds = 3;  // 0, 1 and 2
  const int lowestFree = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
  ::close(lowestFree);
  return files - kSweepHolds + static_cast<rlim_t>(lowestFree);
}

// One wipe sweep over a scratch drive before the child starts: the sanitizers' type check
// opens a pipe the first time it meets a type, which a full descriptor table refuses, so
// the listing and file types are met here first.
void MeetTheTypes() {
  TempTree scratch;
  scratch.MakeFile("w/plan.txt", "x");
  FixtureDrives drives({Drive{'C', DRIVE_FIXED, scratch.Root()}});
  RecordingHost host;
  SweepState state;
  state.m_strFileName = "plan.txt";
  state.m_bWipe = 1;
  state.m_bConfirm = 0;
  SweepDrives(state, host);
}

TEST_P(TightLimits, EveryConfirmedMatchIsShownAndActedOn) {
  const TightCase& c = GetParam();
  if (c.readAhead && c.files != 0 && kReadersShareTheTable)
    GTEST_SKIP() << "the readers share the walk's descriptor table in this build";
  EnableReadAhead(c.readAhead);
  MakeTree(m_tree, c.depth, c.wide);
  MeetTheTypes();
  m_state.m_bWipe = c.wipe ? 1 : 0;
  m_state.m_bConfirm = 0;
  const std::string outcome = RunWithCallsRefused(c.refused, EPERM, [&] {
    IgnoreEntryTypes(c.noEntryTypes);
    const rlim_t files = c.files != 0 ? LimitAsTheSweepMeetsIt(c.files) : 0;
    const rlimit limit{files, files};
    if (c.files != 0 && ::setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("no limit");
    Sweep("plan.txt");
    int wiped = 0;
    for (const std::string& row : m_host.Lines("row"))
      wiped += row.find("| - deleted|1") != std::string::npos;
    return "found " + std::to_string(m_state.m_nFound) + ", wiped " + std::to_string(wiped);
  });
  const std::string all = std::to_string(c.depth + c.wide);
  EXPECT_EQ(outcome, "found " + all + ", wiped " + all);
  EXPECT_EQ(MatchesLeft(m_tree.Root()), 0);
}

const TightCase kTightCases[] = {
    {"Faccessat2Refused",          1,  1,   0,  {SYS_faccessat2}, false, true, false},
    {"StatxRefused40DeepNofile24", 40, 0,   24, {SYS_statx},      false, true, false},
    {"StatxRefused40DeepNofile32", 40, 0,   32, {SYS_statx},      false, true, false},
    {"StatxRefused40DeepNofile48", 40, 0,   48, {SYS_statx},      false, true, false},
    {"Nofile8",                    60, 321, 8,  {},               false, true, false},
    {"NoEntryTypesNofile7",        60, 321, 7,  {},               true,  false, false},
    {"NoEntryTypesNofile8",        60, 321, 8,  {},               true,  false, false},
    {"NoEntryTypesNofile9",        60, 321, 9,  {},               true,  false, false},
    {"NoEntryTypesWipeNofile8",    60, 321, 8,  {},               true,  true, false},
    {"ReadAheadStatxRefusedNofile24", 40, 0, 24, {SYS_statx},     false, true, true},
    {"ReadAheadNofile8",           60, 321, 8,  {},               false, true, true},
    {"ReadAheadNoEntryTypesNofile8", 60, 321, 8, {},              true,  false, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, TightLimits, testing::ValuesIn(kTightCases), RowLabel());

// An immutable directory forbids deleting its entries, and access(2) answers EPERM for it as
// a refusing filter does for faccessat2: with the call or without it, the file is not
// emptied and no row is added.
class ImmutableDirectory : public SweepFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetFlags(int flags) {
    const int fd = ::open(m_tree.Real("Frozen").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const int result = ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    const int error = errno;
    ::close(fd);
    if (result != 0) GTEST_SKIP() << "no immutable flag here: " << error;
  }
  void TearDown() override {
    if (m_frozen) SetFlags(0);
  }
  bool m_frozen = false;
};

TEST_P(ImmutableDirectory, KeepsItsFile) {
  m_tree.MakeFile("Frozen/plan.txt", "kept");
  SetFlags(FS_IMMUTABLE_FL);
  if (IsSkipped()) return;
  m_frozen = true;
  m_state.m_bWipe = 1;
  m_state.m_bConfirm = 0;
  const std::vector<long> refused =
      GetParam() ? std::vector<long>{SYS_faccessat2} : std::vector<long>{};
  const std::string outcome = RunWithCallsRefused(refused, EPERM, [&] {
    Sweep("plan.txt");
    return "found " + std::to_string(m_state.m_nFound) + ", rows " +
           std::to_string(m_host.Lines("row").size());
  });
  EXPECT_EQ(outcome, "found 1, rows 0");
  EXPECT_EQ(m_tree.Read("Frozen/plan.txt"), "kept");
}

INSTANTIATE_TEST_SUITE_P(Faccessat2, ImmutableDirectory, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Refused" : "Present");
                         });

}  // namespace

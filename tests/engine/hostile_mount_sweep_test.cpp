// Sweeps over hostile file systems: a stalled FUSE mount inside a drive (at its root or deeper
// down where the readers reach it; with openat2, without it, without entry types, with mount
// ids from /proc's fdinfo) and the same mount typed as a remote drive, three sweeps in a row,
// never send it a request; a mount over its own path is lettered from the mount table and
// swept; a walk without entry types reaches every subtree.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/fs/base/unique_fd.h"
#include "platform/fs/drives/mount_entry.h"
#include "platform/fs/resolve/entry_type.h"
#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/testing.h"
#include "tests/engine/sweep_fixture.h"
#include "tests/support/row_label.h"
#include "tests/support/scoped_mount.h"
#include "tests/support/stalling_fuse.h"
#include "tests/support/test_namespaces.h"
#include "tests/support/without_openat2.h"

namespace {

using Lines = std::vector<std::string>;

struct StallSweepCase {
  const char* label;        // row name
  bool        withOpenat2;  // false: in a child whose openat2 fails with ENOSYS
  bool        entryTypes;   // false: every entry listed as DT_UNKNOWN
  bool        statxIds;     // false: mount ids from /proc's fdinfo
  const char* mountAt;      // the stalled mount's place in the drive
};

TOLVANE_ROW_PRINTS_ITS_LABEL(StallSweepCase)

// Handles of `dir` on every free descriptor number below 64 (the numbers are the process's
// own; a thread with a table of its own numbers its handles from the same low end).
std::vector<UniqueFd> HoldLowDescriptors(const std::string& dir) {
  std::vector<UniqueFd> held;
  for (;;) {
    UniqueFd fd(::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid() || fd.Get() >= 64) return held;
    held.push_back(std::move(fd));
  }
}

class StalledMountSweep : public SweepFixture, public testing::WithParamInterface<StallSweepCase> {
 protected:
  void TearDown() override {
    IgnoreEntryTypes(false);
    UseStatxMountId(true);
  }
};

TEST_P(StalledMountSweep, FinishesWithoutARequestToIt) {
  const StallSweepCase& c = GetParam();
  m_tree.Make({"plan.txt", "work/plan.txt", "work/deeper/plan.txt", "work/deeper/more/plan.txt"});
  for (int i = 0; i < 8; ++i) m_tree.Make({"work/deeper/d" + std::to_string(i) + "/x"});
  m_tree.Make({std::string(c.mountAt) + "/"});
  StallingFuse fuse(m_tree.Real(c.mountAt));
  TOLVANE_REQUIRE_ROOT(fuse.Mounted(), fuse.Why());
  UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}, Drive{'D', DRIVE_REMOTE, m_tree.Real(c.mountAt)}});
  IgnoreEntryTypes(!c.entryTypes);
  UseStatxMountId(c.statxIds);

  // three sweeps for plan.txt, the user answering No: drives swept and matches found; the
  // walk's table holding handles on the drive at the low numbers a reader's own handles get
  const auto sweeps = [&] {
    const std::vector<UniqueFd> held = HoldLowDescriptors(m_tree.Root());
    std::string out;
    for (int i = 0; i < 3; ++i) {
      m_state.m_nFound = 0;
      const std::int32_t drives = Sweep("plan.txt");
      out += std::to_string(drives) + " drive, " + std::to_string(m_state.m_nFound) + " found; ";
    }
    return out;
  };
  const std::string outcome = c.withOpenat2 ? sweeps() : RunWithoutOpenat2(sweeps);
  EXPECT_EQ(outcome, "1 drive, 4 found; 1 drive, 4 found; 1 drive, 4 found; ");
  EXPECT_EQ(fuse.Requests(), Lines{});

  // the file system logs what does reach it
  struct stat st;
  EXPECT_NE(::stat(m_tree.Real(c.mountAt).c_str(), &st), 0);
  EXPECT_NE(fuse.Requests(), Lines{});
}

const StallSweepCase kStallSweepCases[] = {
    // label                                  openat2 types  statx  mount at
    {"Openat2",                                true,   true,  true,  "stalled"},
    {"WithoutOpenat2",                         false,  true,  true,  "stalled"},
    {"NoEntryTypes",                           true,   false, true,  "stalled"},
    {"WithoutOpenat2NoEntryTypes",             false,  false, true,  "stalled"},
    {"WithoutOpenat2FdInfoMountIds",           false,  true,  false, "stalled"},
    {"BelowTheRootWithoutOpenat2FdInfo",       false,  true,  false, "work/deeper/stalled"},
    {"BelowTheRootWithoutOpenat2FdInfoNoTypes", false, false, false, "work/deeper/stalled"},
    {"BelowTheRootOpenat2FdInfo",              true,   true,  false, "work/deeper/stalled"},
};

INSTANTIATE_TEST_SUITE_P(Resolution, StalledMountSweep, testing::ValuesIn(kStallSweepCases),
                         RowLabel());

// --- a mount over its own path ------------------------------------------------------------

// The lines of this process's mountinfo for mounts at or below `root`, with `root` as "/"
// and their type given as a local disk: the fixture's mount table as a machine's would be.
std::string MountTableBelow(const std::string& root) {
  std::ifstream in("/proc/self/mountinfo");
  std::string text;
  for (std::string line; std::getline(in, line);) {
    const std::vector<MountEntry> one = ParseMountInfo(line);
    if (one.empty()) continue;
    const MountEntry& m = one.front();
    if (m.mountPath != root && m.mountPath.compare(0, root.size() + 1, root + "/") != 0) continue;
    const std::string path = m.mountPath == root ? "/" : m.mountPath.substr(root.size());
    text += std::to_string(m.id) + " 1 " + m.device + " " + m.root + " " + path +
            " rw - ext4 /dev/fixture rw\n";
  }
  return text;
}

TEST_F(SweepFixture, SelfBindIsLetteredFromTheMountTableAndSwept) {
  // a disk (a tmpfs here) at the tree, and its directory srv bound over itself: C:'s walk
  // meets the mount at srv and passes it over, so only a letter of its own reaches srv
  m_tree.Make({"disk/"});
  ScopedMount disk("tmpfs", m_tree.Real("disk"), "tmpfs", 0);
  TOLVANE_REQUIRE(disk.Mounted(), disk.Why());
  const std::string root = m_tree.Real("disk");
  m_tree.Make({"disk/plan.txt", "disk/srv/plan.txt", "disk/srv/deep/plan.txt"});
  ScopedMount self(root + "/srv", root + "/srv", nullptr, MS_BIND);
  TOLVANE_REQUIRE(self.Mounted(), self.Why());

  const DriveTable table = DriveTable::FromMountInfo(MountTableBelow(root), nullptr);
  std::vector<Drive> drives = table.Drives();
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_EQ(drives[0].mountPath, "/");
  EXPECT_EQ(drives[1].mountPath, "/srv");
  for (Drive& d : drives) d.mountPath = d.mountPath == "/" ? root : root + d.mountPath;
  UseDrives(drives);

  m_host.m_answer = false;
  EXPECT_EQ(Sweep("plan.txt"), 2);
  EXPECT_EQ(m_state.m_nFound, 3);
  Lines asked = m_host.Lines("ask");
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (Lines{Question("C:\\plan.txt"), Question("D:\\deep\\plan.txt"),
                          Question("D:\\plan.txt")}));
}

// --- no entry types -----------------------------------------------------------------------

TEST_F(SweepFixture, WalkWithoutEntryTypesReachesEverySubtree) {
  m_tree.Make({"plan.txt", "a/plan.txt", "a/b/c/plan.txt", "a/b/other", "z/y/plan.txt"});
  m_tree.Symlink("link", "a");
  IgnoreEntryTypes(true);
  Sweep("plan.txt");
  IgnoreEntryTypes(false);
  EXPECT_EQ(m_state.m_nFound, 4);
}

}  // namespace

// The sweep's order: drives in letter order, the root in one pass with pumps between
// entries, each walk in two passes depth first; and cancel at the pump.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/sweep_fixture.h"
#include "tests/support/row_label.h"

namespace {

using Lines = std::vector<std::string>;

// The expected log of a root scan: each entry's lines, a pump before every entry but the
// first.
Lines RootScan(const std::vector<std::string>& order,
               const std::vector<std::pair<std::string, Lines>>& lines) {
  Lines out;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0) out.push_back("pump");
    Append(out, InOrder({order[i]}, lines));
  }
  return out;
}

class SweepOrderTest : public SweepFixture {};

TEST_F(SweepOrderTest, BothPassesDepthFirstWithPumpsOnlyAtTheRoot) {
  m_tree.Make({"a.txt", "Work/Plan.txt", "Work/b.txt", "Work/Sub1/s1.txt",
             "Work/Sub1/Deep/plan.TXT", "Work/Sub2/s2.txt"});

  Lines sub1 = InOrder(m_tree.ListingOrder("Work/Sub1"),
                       {{"s1.txt", {R"(status C:\Work\Sub1\s1.txt)"}},
                        {"Deep", {R"(status C:\Work\Sub1\Deep)"}}});
  Append(sub1, {R"(status C:\Work\Sub1\Deep\plan.TXT)", "found 2",
                "ask " + Question(R"(C:\Work\Sub1\Deep\plan.TXT)")});
  Lines work = InOrder(m_tree.ListingOrder("Work"),
                       {{"Plan.txt",
                         {R"(status C:\Work\Plan.txt)", "found 1",
                          "ask " + Question(R"(C:\Work\Plan.txt)")}},
                        {"b.txt", {R"(status C:\Work\b.txt)"}},
                        {"Sub1", {R"(status C:\Work\Sub1)"}},
                        {"Sub2", {R"(status C:\Work\Sub2)"}}});
  Append(work, InOrder(m_tree.ListingOrder("Work"),
                       {{"Sub1", sub1}, {"Sub2", {R"(status C:\Work\Sub2\s2.txt)"}}}));
  Lines expected = RootScan(m_tree.ListingOrder(""), {{"a.txt", {"status a.txt"}}, {"Work", work}});

  EXPECT_EQ(Sweep("PLAN.txt"), 1);
  EXPECT_EQ(m_host.m_log, expected);
  EXPECT_EQ(m_state.m_nFound, 2);
}

TEST_F(SweepOrderTest, RootFileShownByBareNameAndHandedOverByFullPath) {
  m_tree.Make({"Plan.txt"});
  Sweep("PLAN.TXT");
  EXPECT_EQ(m_host.m_log, (Lines{"status Plan.txt", "found 1", "ask " + Question(R"(C:\Plan.txt)")}));
}

TEST_F(SweepOrderTest, TopLevelDirectoryNeverComparedButWalked) {
  m_tree.Make({"plan.txt/inner.txt"});
  Sweep("Plan.txt");
  EXPECT_EQ(m_host.m_log, (Lines{R"(status C:\plan.txt\inner.txt)"}));
  EXPECT_TRUE(m_tree.Exists("plan.txt"));
}

// --- drive table -------------------------------------------------------------------------

enum class RootKind { kTree, kEmpty, kMissing, kFile };  // what a drive's mount path is

struct DriveSpec {
  char     letter;  // drive letter
  UINT     type;    // drive type
  RootKind root;    // kTree: a temp dir holding "<letter>.txt"
};

struct DriveCase {
  const char*            label;     // row name
  std::vector<DriveSpec> drives;    // the table, in the order given to it
  std::int32_t           count;     // expected SweepDrives result
  Lines                  statuses;  // expected status texts, in order
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(DriveCase)

class DriveTableTest : public testing::TestWithParam<DriveCase> {};

TEST_P(DriveTableTest, SweepsFixedDrivesInLetterOrder) {
  const DriveCase& c = GetParam();
  std::vector<std::unique_ptr<TempTree>> trees;
  std::vector<Drive> drives;
  for (const DriveSpec& entry : c.drives) {
    trees.push_back(std::make_unique<TempTree>());
    TempTree& t = *trees.back();
    std::string mount = t.Root();
    std::string file  = std::string(1, static_cast<char>(entry.letter + ('a' - 'A'))) + ".txt";
    if (entry.root == RootKind::kTree) t.Make({file});
    if (entry.root == RootKind::kMissing) mount = t.Real("missing");
    if (entry.root == RootKind::kFile) {
      t.Make({"plain"});
      mount = t.Real("plain");
    }
    drives.push_back(Drive{entry.letter, entry.type, mount});
  }
  FixtureDrives table(drives);
  SweepState state;
  state.m_strFileName = "nothing";
  RecordingHost host;

  EXPECT_EQ(SweepDrives(state, host), c.count);
  EXPECT_EQ(host.Lines("status"), c.statuses);
  EXPECT_EQ(host.Lines("found"), Lines{});
}

const DriveCase kDriveCases[] = {
    {"NoDrives", {}, 0, {}},
    {"OnlyOtherTypes",
     {{'D', DRIVE_REMOVABLE, RootKind::kTree},
      {'E', DRIVE_REMOTE, RootKind::kTree},
      {'F', DRIVE_CDROM, RootKind::kTree},
      {'G', DRIVE_RAMDISK, RootKind::kTree},
      {'H', DRIVE_UNKNOWN, RootKind::kTree},
      {'I', DRIVE_NO_ROOT_DIR, RootKind::kTree}},
     0, {}},
    {"FixedAmongOthers",
     {{'C', DRIVE_FIXED, RootKind::kTree},
      {'D', DRIVE_REMOVABLE, RootKind::kTree},
      {'E', DRIVE_FIXED, RootKind::kTree}},
     2, {"c.txt", "e.txt"}},
    {"LetterOrder",
     {{'Z', DRIVE_FIXED, RootKind::kTree}, {'C', DRIVE_FIXED, RootKind::kTree}},
     2, {"c.txt", "z.txt"}},
    {"EmptyRootCounts",
     {{'C', DRIVE_FIXED, RootKind::kEmpty}, {'D', DRIVE_FIXED, RootKind::kTree}},
     2, {"d.txt"}},
    {"MissingRootPassedOver",
     {{'C', DRIVE_FIXED, RootKind::kMissing}, {'D', DRIVE_FIXED, RootKind::kTree}},
     1, {"d.txt"}},
    {"RootIsAFile", {{'C', DRIVE_FIXED, RootKind::kFile}}, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, DriveTableTest, testing::ValuesIn(kDriveCases),
                         RowLabel());

// --- cancel ------------------------------------------------------------------------------

class CancelTest : public SweepFixture {
 protected:
  // C: holds `paths`; D: (fixed) holds g.txt.
  void TwoDrives(std::initializer_list<std::string> paths) {
    m_tree.Make(paths);
    m_other.Make({"g.txt"});
    UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}, Drive{'D', DRIVE_FIXED, m_other.Root()}});
  }
  // Sweeps once for nothing, so both drives' roots are open in the file layer before a
  // test counts descriptors.
  void OpenDriveRoots() {
    SweepState quiet;
    quiet.m_strFileName = "nothing";
    RecordingHost ignored;
    SweepDrives(quiet, ignored);
  }
  TempTree m_other;  // drive D:
};

struct PumpCancelCase {
  const char*  label;     // row name
  int          cancelAt;  // the pump that sets the cancel flag; 0: none
  size_t       shown;     // root entries of C: handled
  std::int32_t count;     // SweepDrives result
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(PumpCancelCase)

class PumpCancelTest : public CancelTest, public testing::WithParamInterface<PumpCancelCase> {};

TEST_P(PumpCancelTest, FetchedEntryNotHandledLaterDrivesPassedOverListingReleased) {
  const PumpCancelCase& c = GetParam();
  TwoDrives({"f1", "f2", "f3"});
  int fdsAtPump = -1;
  m_host.m_onPump = [&](int pump) {
    if (pump == 1) fdsAtPump = OpenFdCount();
    if (pump == c.cancelAt) m_state.m_bCancel = 1;
  };
  OpenDriveRoots();
  int fdsBefore = OpenFdCount();

  std::int32_t count = Sweep("nothing");

  Lines expected;
  std::vector<std::string> order = m_tree.ListingOrder("");
  for (size_t i = 0; i < c.shown; ++i) expected.push_back(order[i]);
  if (c.cancelAt == 0) expected.push_back("g.txt");
  EXPECT_EQ(count, c.count);
  EXPECT_EQ(m_host.Lines("status"), expected);
  EXPECT_EQ(m_host.m_pumps, c.cancelAt == 0 ? 2 : c.cancelAt);
  EXPECT_GT(fdsAtPump, fdsBefore);  // the root listing is open during its pumps
  EXPECT_EQ(OpenFdCount(), fdsBefore);
}

INSTANTIATE_TEST_SUITE_P(Rows, PumpCancelTest,
                         testing::Values(PumpCancelCase{"AtFirstPump", 1, 1, 0},
                                         PumpCancelCase{"AtSecondPump", 2, 2, 0},
                                         PumpCancelCase{"Never", 0, 3, 2}),
                         RowLabel());

TEST_F(CancelTest, RequestDuringWalkStopsItBeforeTheNextEntry) {
  TwoDrives({"One/x", "One/y", "One/sub/z", "Two/x", "Two/y"});
  m_host.m_onStatus = [&](const std::string&) { m_state.m_bCancel = 1; };
  OpenDriveRoots();
  int fdsBefore = OpenFdCount();

  std::string first = m_tree.ListingOrder("")[0];
  Lines expected = {"status C:\\" + first + "\\" + m_tree.ListingOrder(first)[0], "pump"};

  EXPECT_EQ(Sweep("nothing"), 0);
  EXPECT_EQ(m_host.m_log, expected);  // no further entry, no descent, then the root's cancel test
  EXPECT_EQ(OpenFdCount(), fdsBefore);
}

TEST_F(CancelTest, RequestDuringLastRootEntryEndsItsDriveAndPassesOverTheNext) {
  TwoDrives({"Work/a", "Work/b"});
  m_host.m_onStatus = [&](const std::string&) { m_state.m_bCancel = 1; };

  EXPECT_EQ(Sweep("nothing"), 1);
  EXPECT_EQ(m_host.m_log.size(), 1u);  // the first walk entry only, no pump, nothing of D:
  EXPECT_EQ(m_host.m_pumps, 0);
}

TEST_F(CancelTest, SetBeforeTheSweepPassesOverEveryDrive) {
  TwoDrives({"a"});
  m_state.m_bCancel = 1;
  EXPECT_EQ(Sweep("a"), 0);
  EXPECT_EQ(m_host.m_log, Lines{});
}

}  // namespace

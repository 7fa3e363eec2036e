// The sweep against its model (walk_model.h) on random trees: two sweeps in one process,
// listing reuse on and off, each compared line by line with what the model says and with
// what it leaves on disk. Every seed is fixed and printed when its trees disagree.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/fs/cache/testing.h"
#include "tests/engine/fixture_drives.h"
#include "tests/engine/recording_host.h"
#include "tests/engine/settled_caches.h"
#include "tests/engine/walk_model.h"
#include "tests/support/temp_tree.h"

namespace {

using Lines = std::vector<std::string>;

// Names a random directory takes its entries from: several match "plan.txt".
const char* const kNames[] = {"plan.txt", "Plan.TXT", "a", "b", "W", "x", "PLAN.txt", "Sub"};

// Makes a random directory `rel` ("" the drive's root) in `tree`, `depth` levels deep at most;
// adds the full path of each directory below the top level to `inner`.
void MakeRandomDirectory(std::mt19937& rng, const TempTree& tree, const std::string& rel,
                         const std::string& fullPath, int depth, Lines* inner) {
  const int count = static_cast<int>(rng() % 5);
  for (int i = 0; i < count; ++i) {
    const std::string name = kNames[rng() % (sizeof kNames / sizeof kNames[0])];
    const std::string path = rel.empty() ? name : rel + "/" + name;
    if (tree.Exists(path)) continue;
    const std::string full = fullPath + "\\" + name;
    if (depth > 0 && rng() % 5 < 2) {
      tree.Make({path + "/"});
      if (!rel.empty()) inner->push_back(full);
      MakeRandomDirectory(rng, tree, path, full, depth - 1, inner);
    } else {
      tree.Make({path});
    }
  }
}

// The drives of one seed: C: and sometimes D: fixed, sometimes E: removable (never swept);
// about half the seeds hold one top-level directory in all.
struct RandomDrives {
  explicit RandomDrives(unsigned seed) : rng(seed) {
    const int fixed = 1 + static_cast<int>(rng() % 2);
    const bool oneTopLevel = rng() % 2 == 0;
    for (int i = 0; i < 3; ++i) {
      const char letter = static_cast<char>('C' + i);
      if (i >= fixed && !(i == 2 && rng() % 2 == 0)) continue;
      const UINT type = i < fixed ? DRIVE_FIXED : DRIVE_REMOVABLE;
      const std::string root = std::string(1, letter) + ":";
      if (oneTopLevel && i == 0) {
        tree[i].Make({"W/"});
        MakeRandomDirectory(rng, tree[i], "W", root + "\\W", 3, &inner);
        if (rng() % 2) tree[i].Make({"plan.txt"});
      } else if (!oneTopLevel || type != DRIVE_FIXED) {
        MakeRandomDirectory(rng, tree[i], "", root, 3, &inner);
      }
      table.push_back(Drive{letter, type, tree[i].Root()});
    }
  }

  std::vector<ModelDrive> Model() const {
    std::vector<ModelDrive> drives;
    for (const Drive& d : table)
      drives.push_back(ModelDrive{d.letter, d.type, ReadModelTree(d.mountPath)});
    return drives;
  }

  std::mt19937       rng;
  TempTree           tree[3];
  std::vector<Drive> table;
  Lines              inner;  // full paths of the directories below the top level
};

// One sweep of the program and of the model over the same drives, compared.
void SweepBoth(RandomDrives& drives, const std::string& typed, bool confirm, unsigned answers) {
  std::vector<ModelDrive> model = drives.Model();
  const auto answer = [answers](int n) { return ((answers >> (n % 32)) & 1u) != 0; };
  const Lines expected = ModelSweep(model, typed, confirm, answer);

  RecordingHost host;
  int asked = 0;
  host.m_onAsk = [&](const std::string&) { host.m_answer = answer(asked++); };
  SweepState state;
  state.m_strFileName = typed;
  state.m_bConfirm = confirm ? 1 : 0;
  {
    FixtureDrives installed(drives.table);
    SweepDrives(state, host);
  }
  EXPECT_EQ(host.m_log, expected);
  for (std::size_t i = 0; i < model.size(); ++i)
    EXPECT_EQ(ModelPathsLeft(ReadModelTree(drives.table[i].mountPath)),
              ModelPathsLeft(model[i].root))
        << "drive " << model[i].letter;
}

class WalkModelTest : public testing::TestWithParam<bool> {
 protected:
  SettledCaches m_caches;  // fixture trees settled at once; reuse on afterwards
};

TEST_P(WalkModelTest, TwoSweepsDoWhatTheModelSays) {
  EnableListingReuse(GetParam());
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomDrives drives(seed);
    std::string typed = "plan.txt";
    if (!drives.inner.empty() && drives.rng() % 4 == 0)
      typed = drives.inner[drives.rng() % drives.inner.size()];  // a removal test
    {
      SCOPED_TRACE("first sweep");
      SweepBoth(drives, typed, true, drives.rng());
    }
    SCOPED_TRACE("second sweep");
    SweepBoth(drives, typed, drives.rng() % 2 == 0, drives.rng());
    if (HasFailure()) return;  // one seed's difference is enough to read
  }
}

INSTANTIATE_TEST_SUITE_P(Reuse, WalkModelTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "On" : "Off");
                         });

}  // namespace

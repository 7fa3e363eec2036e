// The read-ahead's pending directories against a plain model, a map by walk key: the same
// nearest directory at every take, the same farthest ones dropped past the limit, whatever
// the batches were reused for before.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/fs/cache/pending_directories.h"

namespace {

using Directory = PendingDirectories::Directory;

std::string KeyOf(const std::string& parent, std::uint32_t place) {
  std::string key = parent;
  for (int shift = 24; shift >= 0; shift -= 8) key.push_back(static_cast<char>(place >> shift));
  return key;
}

// The model: every pending directory by its walk key, the farthest dropped past the limit.
struct Model {
  std::size_t                      limit;
  std::map<std::string, Directory> pending;

  void Add(const Directory& dir) {
    pending[dir.key] = dir;
    while (pending.size() > limit) pending.erase(std::prev(pending.end()));
  }
};

struct Walk {
  std::size_t limit;        // directories held at most
  unsigned    seed;         // the tree's shape and the order of takes and drops
  int         steps;        // takes and drops
};

class PendingDirectoriesTest : public testing::TestWithParam<Walk> {};

TEST_P(PendingDirectoriesTest, TakesAndDropsAsAMapByWalkKey) {
  const Walk walk = GetParam();
  std::mt19937 random(walk.seed);
  PendingDirectories queue(walk.limit);
  Model model{walk.limit, {}};
  queue.AddRoot(2);
  model.Add(Directory{"", "", 2});
  int taken = 0;
  for (int step = 0; step < walk.steps && !model.pending.empty(); ++step) {
    ASSERT_FALSE(queue.Empty()) << "step " << step;
    ASSERT_EQ(queue.Size(), model.pending.size()) << "step " << step;
    const Directory expected = model.pending.begin()->second;
    ASSERT_EQ(queue.NearestKey(), expected.key) << "step " << step;
    model.pending.erase(model.pending.begin());
    const bool last = model.pending.empty();  // the walk goes on: the last one is read
    if (!last && random() % 5 == 0) {  // the walk passed it
      queue.DropNearest();
      continue;
    }
    Directory dir;
    dir.relative = "left over from an earlier directory";
    queue.TakeNearest(&dir);
    ++taken;
    EXPECT_EQ(dir.key, expected.key) << "step " << step;
    EXPECT_EQ(dir.relative, expected.relative) << "step " << step;
    EXPECT_EQ(dir.drivePathLength, expected.drivePathLength) << "step " << step;
    // read it: a few subdirectories (a leaf now and then), some places left out (files)
    std::unique_ptr<PendingDirectories::Batch> batch = queue.SpareBatch();
    batch->Reset(dir);
    const int count = !last && random() % 4 == 0 ? 0 : static_cast<int>(1 + random() % 5);
    std::uint32_t place = 0;
    for (int i = 0; i < count; ++i) {
      place += 1 + random() % 2;
      const std::string name = "d" + std::to_string(random() % 1000);
      batch->Add(place, name.data(), name.size());
      const std::string relative = dir.relative.empty() ? name : dir.relative + "/" + name;
      model.Add(Directory{KeyOf(dir.key, place), relative, dir.drivePathLength + 1 + name.size()});
    }
    queue.Add(std::move(batch));
  }
  EXPECT_EQ(queue.Size(), model.pending.size());
  EXPECT_GT(taken, walk.steps / 2);
}

INSTANTIATE_TEST_SUITE_P(Walks, PendingDirectoriesTest,
                         testing::Values(Walk{1, 1, 200}, Walk{3, 2, 500}, Walk{7, 3, 2000},
                                         Walk{64, 4, 5000}, Walk{4096, 5, 5000}));

TEST(PendingDirectoriesRoot, TheRootAloneIsNearestAndHasNoKey) {
  PendingDirectories queue(4);
  queue.AddRoot(2);
  ASSERT_EQ(queue.Size(), 1u);
  EXPECT_EQ(queue.NearestKey(), "");
  Directory dir{"stale key", "stale/path", 99};
  queue.TakeNearest(&dir);
  EXPECT_EQ(dir.key, "");
  EXPECT_EQ(dir.relative, "");
  EXPECT_EQ(dir.drivePathLength, 2u);
  EXPECT_TRUE(queue.Empty());
}

}  // namespace

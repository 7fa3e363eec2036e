// The store of read-ahead readers' listings, taken by the walk's first listings.
#include "platform/fs/cache/reader_copies.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/verify.h"

namespace {

constexpr std::size_t kEntryOverhead = 192;  // two map nodes, key and copy headers
constexpr std::size_t kSpentRoom = 16;       // spent nodes a shard has room for without growing

// `copy`, leaving the store for the walk. README U5: whatever its stamp says, a copy that
// lacks entries never stands for a listing; Finish keeps no other, and a take hands out
// what Finish kept.
std::unique_ptr<ListingCopy> HandedToTheWalk(std::unique_ptr<ListingCopy> copy) {
  TOLVANE_VERIFY(!copy || copy->Whole(), "a reader's copy reaches the walk only whole");
  return copy;
}

}  // namespace

ReaderCopies::Shard& ReaderCopies::ShardOf(const std::string& relative) {
  return m_shards[std::hash<std::string>()(relative) % kShards];
}

void ReaderCopies::Begin(const std::string& relative) {
  Shard& shard = ShardOf(relative);
  std::string reading = relative;  // made before the lock, which the walk may be waiting for
  std::lock_guard<SpinningMutex> lock(shard.m_mutex);
  TOLVANE_ASSERT(std::find(shard.m_reading.begin(), shard.m_reading.end(), reading) ==
                     shard.m_reading.end(),
                 "one reader at a time reads a directory");
  shard.m_reading.push_back(std::move(reading));
}

void ReaderCopies::Finish(const std::string& relative, const std::string& key,
                          const DirectoryStamp* stamp, const ReadMoment& moment,
                          std::unique_ptr<ListingCopy> copy) {
  // the nodes are made before the lock, which the walk may be waiting for
  // README U5: only a whole copy is ever kept
  const bool keep = stamp && copy && copy->Whole();
  std::unordered_map<std::string, Kept> keptNode;
  std::map<std::string, std::string> keyNode;
  std::size_t cost = 0;
  if (keep) {
    cost = copy->Bytes() + relative.size() * 2 + key.size() * 2 + kEntryOverhead;
    keptNode.emplace(relative, Kept{key, *stamp, moment, std::move(copy), cost});
    keyNode.emplace(key, relative);
  }
  Shard& shard = ShardOf(relative);
  // room for the walk's next spent nodes, then its last: the calling thread's own two
  // vectors, swapped in and out, so that their room is made once per thread, not per call
  thread_local decltype(shard.m_spentKept) spentKept;
  thread_local decltype(shard.m_spentKeys) spentKeys;
  spentKept.reserve(kSpentRoom);
  spentKeys.reserve(kSpentRoom);
  {
    std::lock_guard<SpinningMutex> lock(shard.m_mutex);
    spentKept.swap(shard.m_spentKept);
    spentKeys.swap(shard.m_spentKeys);
    // nothing kept when finished already (its copy was given up)
    if (shard.EndReading(relative) && keep && shard.m_bytes + cost <= kBudget / kShards &&
        shard.m_kept.find(relative) == shard.m_kept.end() && shard.m_byKey.find(key) == shard.m_byKey.end()) {
      const auto kept = shard.m_kept.insert(keptNode.extract(keptNode.begin())).position;
      kept->second.byKey = shard.m_byKey.insert(keyNode.extract(keyNode.begin())).position;
      shard.m_bytes += cost;
    }
  }
  spentKept.clear();  // the walk's spent nodes, freed here outside the lock
  spentKeys.clear();
}

std::unique_ptr<ListingCopy> ReaderCopies::TakeReaderCopy(const std::string& relative,
                                                          const DirectoryStamp& fresh,
                                                          std::string* walkKey) {
  Shard& shard = ShardOf(relative);
  std::lock_guard<SpinningMutex> lock(shard.m_mutex);
  if (shard.EndReading(relative)) return nullptr;  // still being read: given up, read by the walk
  const auto it = shard.m_kept.find(relative);
  if (it == shard.m_kept.end()) return nullptr;
  Kept& kept = it->second;
  // README U1, U2, U3: the copy goes only with the walk's fresh stamp
  std::unique_ptr<ListingCopy> copy =
      SameStamp(kept.stamp, fresh) ? std::move(kept.copy) : nullptr;
  shard.Spend(it, walkKey);
  return HandedToTheWalk(std::move(copy));
}

ReaderCopies::AsRead ReaderCopies::TakeCopyAsRead(const std::string& relative,
                                                  const Freshness& freshness,
                                                  std::string* walkKey) {
  AsRead taken;
  Shard& shard = ShardOf(relative);
  std::lock_guard<SpinningMutex> lock(shard.m_mutex);
  if (shard.EndReading(relative)) return taken;  // still being read: given up, read by the walk
  const auto it = shard.m_kept.find(relative);
  if (it == shard.m_kept.end() || !freshness.Admits(it->second.moment)) return taken;
  Kept& kept = it->second;
  taken.copy = HandedToTheWalk(std::move(kept.copy));
  taken.stamp = kept.stamp;
  taken.moment = kept.moment;
  shard.Spend(it, walkKey);
  return taken;
}

void ReaderCopies::Shard::Spend(std::unordered_map<std::string, Kept>::iterator it,
                                std::string* walkKey) {
  Kept& kept = it->second;
  if (walkKey) *walkKey = kept.key;
  m_bytes -= kept.cost;
  m_spentKeys.push_back(m_byKey.extract(kept.byKey));
  m_spentKept.push_back(m_kept.extract(it));
  // the walk is at this key now: this shard's copies before it were passed (the key read
  // where it lies, in the node just spent)
  DropBefore(m_spentKept.back().mapped().key);
}

bool ReaderCopies::Shard::EndReading(const std::string& relative) {
  for (auto it = m_reading.begin(); it != m_reading.end(); ++it) {
    if (*it != relative) continue;
    m_reading.erase(it);
    return true;
  }
  return false;
}

void ReaderCopies::Shard::DropBefore(const std::string& key) {
  while (!m_byKey.empty() && m_byKey.begin()->first < key) {
    const auto node = m_kept.find(m_byKey.begin()->second);
    TOLVANE_ASSERT(node != m_kept.end(), "a shard's keys and copies are added and taken together");
    if (node != m_kept.end()) {
      m_bytes -= node->second.cost;
      m_spentKept.push_back(m_kept.extract(node));
    }
    m_spentKeys.push_back(m_byKey.extract(m_byKey.begin()));
  }
}

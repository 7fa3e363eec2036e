// The store of read-ahead readers' listings, taken by the walk's first listings.
#include "platform/fs/reader_copies.h"

#include <functional>
#include <utility>

namespace {

constexpr std::size_t kEntryOverhead = 192;  // two map nodes, key and copy headers
constexpr std::size_t kSpentRoom = 16;       // spent nodes a shard has room for without growing

}  // namespace

ReaderCopies::Shard& ReaderCopies::ShardOf(const std::string& relative) {
  return m_shards[std::hash<std::string>()(relative) % kShards];
}

void ReaderCopies::Begin(const std::string& relative) {
  Shard& shard = ShardOf(relative);
  std::lock_guard<std::mutex> lock(shard.mutex);
  shard.reading.push_back(&relative);
}

void ReaderCopies::Finish(const std::string& relative, const std::string& key,
                          const DirectoryStamp* stamp, std::unique_ptr<ListingCopy> copy) {
  // the nodes are made before the lock, which the walk may be waiting for
  const bool keep = stamp && copy && copy->Whole();
  std::unordered_map<std::string, Kept> keptNode;
  std::map<std::string, std::string> keyNode;
  std::size_t cost = 0;
  if (keep) {
    cost = copy->Bytes() + relative.size() * 2 + key.size() * 2 + kEntryOverhead;
    keptNode.emplace(relative, Kept{key, *stamp, std::move(copy), cost});
    keyNode.emplace(key, relative);
  }
  Shard& shard = ShardOf(relative);
  decltype(shard.spentKept) spentKept;  // room for the walk's next spent nodes, then its last
  decltype(shard.spentKeys) spentKeys;
  spentKept.reserve(kSpentRoom);
  spentKeys.reserve(kSpentRoom);
  {
    std::lock_guard<std::mutex> lock(shard.mutex);
    spentKept.swap(shard.spentKept);
    spentKeys.swap(shard.spentKeys);
    if (!shard.EndReading(relative)) return;  // finished already (its copy was given up)
    if (keep && shard.bytes + cost <= kBudget / kShards &&
        shard.kept.find(relative) == shard.kept.end() && shard.byKey.find(key) == shard.byKey.end()) {
      shard.kept.insert(keptNode.extract(keptNode.begin()));
      shard.byKey.insert(keyNode.extract(keyNode.begin()));
      shard.bytes += cost;
    }
  }
  shard.done.notify_all();
}

std::unique_ptr<ListingCopy> ReaderCopies::Take(const std::string& relative,
                                                const DirectoryStamp& fresh,
                                                std::string* walkKey) {
  Shard& shard = ShardOf(relative);
  std::unique_lock<std::mutex> lock(shard.mutex);
  shard.done.wait(lock, [&] { return !shard.Reading(relative); });
  const auto it = shard.kept.find(relative);
  if (it == shard.kept.end()) return nullptr;
  Kept& kept = it->second;
  std::unique_ptr<ListingCopy> copy =
      SameStamp(kept.stamp, fresh) ? std::move(kept.copy) : nullptr;
  if (walkKey) *walkKey = kept.key;
  shard.bytes -= kept.cost;
  const std::string key = kept.key;  // short: the walk's depth in four-byte steps
  shard.spentKeys.push_back(shard.byKey.extract(key));
  shard.spentKept.push_back(shard.kept.extract(it));
  shard.DropBefore(key);  // the walk is at this key now: what lies before it was passed
  return copy;
}

bool ReaderCopies::Shard::Reading(const std::string& relative) const {
  for (const std::string* path : reading)
    if (*path == relative) return true;
  return false;
}

bool ReaderCopies::Shard::EndReading(const std::string& relative) {
  for (auto it = reading.begin(); it != reading.end(); ++it) {
    if (*it != &relative) continue;
    reading.erase(it);
    return true;
  }
  return false;
}

void ReaderCopies::Shard::DropBefore(const std::string& key) {
  while (!byKey.empty() && byKey.begin()->first < key) {
    const auto node = kept.find(byKey.begin()->second);
    if (node != kept.end()) {
      bytes -= node->second.cost;
      spentKept.push_back(kept.extract(node));
    }
    spentKeys.push_back(byKey.extract(byKey.begin()));
  }
}

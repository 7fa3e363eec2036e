// The store of read-ahead readers' listings, taken by the walk's first listings.
#include "platform/fs/reader_copies.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kEntryOverhead = 192;  // two map nodes, key and copy headers

}  // namespace

void ReaderCopies::Begin(const std::string& relative) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_reading.push_back(&relative);
}

void ReaderCopies::Finish(const std::string& relative, const std::string& key,
                          const DirectoryStamp* stamp, std::unique_ptr<ListingCopy> copy) {
  // the nodes are made before the lock: the walk waits for it on every first listing
  const bool keep = stamp && copy && copy->Whole();
  std::unordered_map<std::string, Kept> keptNode;
  std::map<std::string, std::string> keyNode;
  std::size_t cost = 0;
  if (keep) {
    cost = copy->Bytes() + relative.size() * 2 + key.size() * 2 + kEntryOverhead;
    keptNode.emplace(relative, Kept{key, *stamp, std::move(copy), cost});
    keyNode.emplace(key, relative);
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!EndReading(relative)) return;  // finished already (its copy was given up)
    if (keep && m_bytes + cost <= kBudget && m_kept.find(relative) == m_kept.end() &&
        m_byKey.find(key) == m_byKey.end()) {
      m_kept.insert(keptNode.extract(keptNode.begin()));
      m_byKey.insert(keyNode.extract(keyNode.begin()));
      m_bytes += cost;
    }
  }
  m_done.notify_all();
}

bool ReaderCopies::Reading(const std::string& relative) const {
  for (const std::string* reading : m_reading)
    if (*reading == relative) return true;
  return false;
}

bool ReaderCopies::EndReading(const std::string& relative) {
  for (auto it = m_reading.begin(); it != m_reading.end(); ++it) {
    if (*it != &relative) continue;
    m_reading.erase(it);
    return true;
  }
  return false;
}

std::unique_ptr<ListingCopy> ReaderCopies::Take(const std::string& relative,
                                                const DirectoryStamp& fresh,
                                                std::string* walkKey) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_done.wait(lock, [&] { return !Reading(relative); });
  const auto it = m_kept.find(relative);
  if (it == m_kept.end()) return nullptr;
  Kept kept = std::move(it->second);
  m_bytes -= kept.cost;
  m_kept.erase(it);
  // the walk is at this key now: what lies before it was passed
  const auto end = m_byKey.lower_bound(kept.key);
  for (auto passed = m_byKey.begin(); passed != end;) {
    const std::string passedRelative = std::move(passed->second);
    passed = m_byKey.erase(passed);
    const auto node = m_kept.find(passedRelative);
    if (node == m_kept.end()) continue;
    m_bytes -= node->second.cost;
    m_kept.erase(node);
  }
  m_byKey.erase(kept.key);
  lock.unlock();
  *walkKey = std::move(kept.key);
  if (!SameStamp(kept.stamp, fresh)) return nullptr;
  return std::move(kept.copy);
}

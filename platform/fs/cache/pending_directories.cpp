// The read-ahead's pending directories: batches of names in one arena each, a heap of them.
#include "platform/fs/cache/pending_directories.h"

#include <algorithm>
#include <utility>

#include "platform/verify.h"

namespace {

constexpr std::size_t kSpareBatches = 32;          // emptied batches kept for reuse, at most
constexpr std::size_t kSpareArenaBytes = 64 * 1024;  // a spare batch's arena kept up to this

void AppendPlace(std::uint32_t place, std::string* key) {
  for (int shift = 24; shift >= 0; shift -= 8) key->push_back(static_cast<char>(place >> shift));
}

}  // namespace

void PendingDirectories::Batch::Reset(const Directory& parent) {
  m_parent.key.assign(parent.key);
  m_parent.relative.assign(parent.relative);
  m_parent.drivePathLength = parent.drivePathLength;
  m_names.clear();
  m_entries.clear();
  m_first = 0;
  m_end = 0;
}

void PendingDirectories::Batch::Add(std::uint32_t place, const char* name, std::size_t length) {
  m_entries.push_back({place, static_cast<std::uint32_t>(m_names.size()),
                       static_cast<std::uint32_t>(length)});
  m_names.append(name, length);
}

void PendingDirectories::Batch::KeyOf(std::size_t index, std::string* key) const {
  key->assign(m_parent.key);
  AppendPlace(m_entries[index].place, key);
}

void PendingDirectories::Batch::SetHead() { KeyOf(m_first, &m_head); }

bool PendingDirectories::FartherHead(const std::unique_ptr<Batch>& a,
                                     const std::unique_ptr<Batch>& b) {
  return a->m_head > b->m_head;
}

void PendingDirectories::AddRoot(std::size_t drivePathLength) {
  if (!m_root) ++m_size;
  m_root = true;
  m_rootLength = drivePathLength;
  while (m_size > m_limit) DropFarthest();
}

std::unique_ptr<PendingDirectories::Batch> PendingDirectories::SpareBatch() {
  if (m_spare.empty()) return std::make_unique<Batch>();
  std::unique_ptr<Batch> batch = std::move(m_spare.back());
  m_spare.pop_back();
  return batch;
}

void PendingDirectories::Add(std::unique_ptr<Batch> batch) {
  if (batch->m_entries.empty()) {
    Spare(std::move(batch));
    return;
  }
  batch->m_first = 0;
  batch->m_end = batch->m_entries.size();
  batch->SetHead();
  m_size += batch->m_end;
  m_heap.push_back(std::move(batch));
  std::push_heap(m_heap.begin(), m_heap.end(), FartherHead);
  while (m_size > m_limit) DropFarthest();
}

const std::string& PendingDirectories::NearestKey() const {
  static const std::string kRootKey;
  TOLVANE_ASSERT(m_size > 0, "a nearest directory is pending");
  return m_root ? kRootKey : m_heap.front()->m_head;
}

void PendingDirectories::TakeNearest(Directory* dir) {
  TOLVANE_ASSERT(m_size > 0, "a nearest directory is pending");
  if (m_root) {
    dir->key.clear();
    dir->relative.clear();
    dir->drivePathLength = m_rootLength;
    m_root = false;
    --m_size;
    return;
  }
  const Batch& batch = *m_heap.front();
  const Batch::Entry& entry = batch.m_entries[batch.m_first];
  dir->key.assign(batch.m_head);
  dir->relative.assign(batch.m_parent.relative);
  if (!dir->relative.empty()) dir->relative.push_back('/');
  dir->relative.append(batch.m_names, entry.offset, entry.length);
  dir->drivePathLength = batch.m_parent.drivePathLength + 1 + entry.length;
  Advance();
}

void PendingDirectories::DropNearest() {
  TOLVANE_ASSERT(m_size > 0, "a nearest directory is pending");
  if (m_root) {
    m_root = false;
    --m_size;
    return;
  }
  Advance();
}

void PendingDirectories::Advance() {
  std::pop_heap(m_heap.begin(), m_heap.end(), FartherHead);
  std::unique_ptr<Batch> batch = std::move(m_heap.back());
  m_heap.pop_back();
  --m_size;
  if (++batch->m_first == batch->m_end) {
    Spare(std::move(batch));
    return;
  }
  batch->SetHead();
  m_heap.push_back(std::move(batch));
  std::push_heap(m_heap.begin(), m_heap.end(), FartherHead);
}

void PendingDirectories::DropFarthest() {
  if (m_heap.empty()) {  // the root alone
    m_root = false;
    m_size = 0;
    return;
  }
  // the batch whose last pending directory has the largest key
  std::size_t farthest = 0;
  std::string& best = m_scratch;
  m_heap[0]->KeyOf(m_heap[0]->m_end - 1, &best);
  std::string key;
  for (std::size_t i = 1; i < m_heap.size(); ++i) {
    m_heap[i]->KeyOf(m_heap[i]->m_end - 1, &key);
    if (key > best) {
      best.swap(key);
      farthest = i;
    }
  }
  Batch& batch = *m_heap[farthest];
  --batch.m_end;
  --m_size;
  if (batch.m_first < batch.m_end) return;  // its head is unchanged: the heap holds
  std::unique_ptr<Batch> emptied = std::move(m_heap[farthest]);
  m_heap[farthest] = std::move(m_heap.back());
  m_heap.pop_back();
  std::make_heap(m_heap.begin(), m_heap.end(), FartherHead);
  Spare(std::move(emptied));
}

void PendingDirectories::Spare(std::unique_ptr<Batch> batch) {
  if (m_spare.size() >= kSpareBatches) return;  // freed
  if (batch->m_names.capacity() > kSpareArenaBytes) std::string().swap(batch->m_names);
  m_spare.push_back(std::move(batch));
}

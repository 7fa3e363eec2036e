// The read-ahead readers: their queue in the walk's order, their copies, and their stop.
#include "platform/fs/cache/read_ahead.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <iterator>

#include "platform/fs/base/file_services.h"
#include "platform/fs/cache/testing.h"
#include "platform/fs/read/directory_reader.h"
#include "platform/fs/resolve/active_drives.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/verify.h"
#include "platform/win_types.h"

namespace {

std::atomic<int> g_liveReaders{0};  // reader threads started and not yet ended
ReadAhead*       g_active = nullptr;   // the running read-ahead (listing thread only)
bool             g_enabled = true;     // read-ahead is on
std::function<void(const std::string&, const std::string&)> g_watcher;  // tests: every opened directory
int              g_readerCount = 16;   // threads per read-ahead (chosen by measurement)

// ThreadSanitizer models one descriptor table per process: descriptors of one number in two
// readers' tables of their own look to it like one descriptor used by both without
// synchronization. Built with it, the readers share the table, as where the kernel refuses.
#if defined(__SANITIZE_THREAD__)
constexpr bool kOwnTables = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kOwnTables = false;
#else
constexpr bool kOwnTables = true;
#endif
#else
constexpr bool kOwnTables = true;
#endif

// Gives the calling reader a table of descriptors of its own: the kernel then never makes
// the walk's opens and closes wait for the lock of a table the readers share with it. The
// copies of the walk's descriptors are closed in it, all but the standard streams (where
// diagnostics go) and `keep`, the reader's root. Where the kernel refuses, the reader
// shares the table as before.
void OwnDescriptorTable(int keep) {
  if (!kOwnTables || ::unshare(CLONE_FILES) != 0) return;
#ifdef SYS_close_range
  // left to the thread's end where the kernel has no close_range
  constexpr unsigned kFirst = 3;  // after stdin, stdout and stderr
  const unsigned root = static_cast<unsigned>(keep);
  if (root > kFirst) ::syscall(SYS_close_range, kFirst, root - 1, 0u);
  ::syscall(SYS_close_range, root < kFirst ? kFirst : root + 1, ~0u, 0u);
#endif
}

}  // namespace

ReadAhead::ReadAhead(int rootFd, char letter)
    : m_root(::fcntl(rootFd, F_DUPFD_CLOEXEC, 0)), m_letter(letter),
      m_reusable(ListingsReusableOn(letter)) {
  if (!g_active) g_active = this;
  if (!m_root.Valid()) return;
  m_pending.emplace(std::string(), Pending{std::string(), std::string(), 2});
  for (int i = 0; i < g_readerCount; ++i) {
    g_liveReaders.fetch_add(1);
    m_readers.emplace_back([this] {
      Run();
      g_liveReaders.fetch_sub(1);
    });
    ::pthread_setname_np(m_readers.back().native_handle(), "tolvane-reader");
  }
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  for (std::thread& reader : m_readers) reader.join();
  if (g_active == this) g_active = nullptr;
}

void ReadAhead::Reached() {
  const std::uint64_t reached = m_reached.fetch_add(1) + 1;
  if (reached < m_resumeAt.load()) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_resumeAt.store(kNever);
  m_wake.notify_all();
}

std::unique_ptr<ListingCopy> ReadAhead::TakeReaderCopy(char letter, const std::string& relative,
                                                       const DirectoryStamp& fresh) {
  if (letter != m_letter || relative.empty()) return nullptr;
  // the readers learn where the walk is now and then: a hint, which spares the lock
  std::string walkKey;
  const bool tell = ++m_walkKeyTakes % kWalkKeyEvery == 0;
  std::unique_ptr<ListingCopy> copy =
      m_copies.TakeReaderCopy(relative, fresh, tell ? &walkKey : nullptr);
  if (!walkKey.empty()) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (walkKey > m_walkKey) m_walkKey = std::move(walkKey);
  }
  return copy;
}

ReadAhead* ReadAhead::Active() { return g_active; }

int ReadAhead::LiveReaders() { return g_liveReaders.load(); }

void ReadAhead::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_idle.wait(lock, [this] { return m_busy == 0 && m_pending.empty(); });
}

void ReadAhead::Run() {
  OwnDescriptorTable(m_root.Get());
  Pending dir;
  std::vector<Pending> subdirectories;
  while (TakePending(&dir)) {
    subdirectories.clear();
    Read(dir, &subdirectories);
    Done(&subdirectories);
  }
}

void ReadAhead::Done(std::vector<Pending>* subdirectories) {
  // add, by walk key; the farthest dropped past the limit
  std::lock_guard<std::mutex> lock(m_mutex);
  for (Pending& subdirectory : *subdirectories) {
    std::string key = subdirectory.key;
    m_pending.emplace(std::move(key), std::move(subdirectory));
  }
  while (m_pending.size() > kPendingLimit) m_pending.erase(std::prev(m_pending.end()));
  TOLVANE_ASSERT(m_busy > 0, "Done follows TakePending");
  --m_busy;
  if (m_waiting > 0 && !subdirectories->empty()) m_wake.notify_all();
  if (m_busy == 0 && m_pending.empty()) m_idle.notify_all();
}

bool ReadAhead::TakePending(Pending* next) {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    if (m_stop) return false;
    if (m_pending.empty()) {  // wait for a push
      ++m_waiting;
      m_wake.wait(lock);
      --m_waiting;
      continue;
    }
    if (m_taken >= m_reached.load() + kWindow) {  // wait for the walk to come closer
      const std::uint64_t resumeAt = m_taken + kResume - kWindow;
      m_resumeAt.store(std::min(m_resumeAt.load(), resumeAt));
      if (m_reached.load() < resumeAt) m_wake.wait(lock);
      continue;
    }
    const auto nearest = m_pending.begin();
    const bool passed = nearest->first < m_walkKey;  // the walk has listed it already
    if (!passed) *next = std::move(nearest->second);
    m_pending.erase(nearest);
    if (passed) {
      if (m_busy == 0 && m_pending.empty()) m_idle.notify_all();
      continue;
    }
    ++m_taken;
    ++m_busy;
    return true;
  }
}

void ReadAhead::Read(const Pending& dir, std::vector<Pending>* subdirectories) {
  // resolve, stamp and open, as the walk's listing does
  StampedDirectory resolved = ResolveStamped(m_root.Get(), dir.relative, m_reusable);
  if (!resolved.handle.Valid()) return;
  const UniqueFd fd = OpenForReading(resolved.handle.Get());
  resolved.handle.Reset();
  if (!fd.Valid()) return;
  if (g_watcher) {
    std::lock_guard<std::mutex> lock(m_mutex);
    g_watcher(dir.relative, dir.key);
  }
  // a copy for the walk: off the root, of a settled directory (the root is never reused)
  std::unique_ptr<ListingCopy> copy;
  if (resolved.settled && !dir.relative.empty()) {
    copy = std::make_unique<ListingCopy>();
    m_copies.Begin(dir.relative);
  }

  DirectoryReader reader(fd.Get(), dir.drivePathLength);
  std::uint32_t place = 0;
  DirectoryEntry entry;
  for (;;) {
    if (m_stop.load(std::memory_order_relaxed)) {
      if (copy) m_copies.Finish(dir.relative);
      return;
    }
    if (!reader.Next(&entry)) break;
    if (copy && !copy->Add(entry)) {  // too large to keep: the walk need not wait for it
      copy.reset();
      m_copies.Finish(dir.relative);
    }
    const std::size_t length = dir.drivePathLength + 1 + entry.length;
    // as the walk leaves it out (engine/walk_tree.h): its pattern would not fit in MAX_PATH
    if (!entry.directory || length + kEveryEntryPatternLength >= static_cast<std::size_t>(MAX_PATH))
      continue;
    std::string relative = dir.relative;
    if (!relative.empty()) relative.push_back('/');
    relative.append(entry.name, entry.length);
    std::string key = dir.key;
    for (int shift = 24; shift >= 0; shift -= 8) key.push_back(static_cast<char>(place >> shift));
    ++place;
    subdirectories->push_back({std::move(key), std::move(relative), length});
  }
  if (copy) {
    const bool whole = !reader.Failed();
    m_copies.Finish(dir.relative, dir.key, whole ? &resolved.stamp : nullptr,
                    whole ? std::move(copy) : nullptr);
  }
}

void WatchReadAhead(std::function<void(const std::string&, const std::string&)> watcher) {
  g_watcher = std::move(watcher);
}

void EnableReadAhead(bool enabled) { g_enabled = enabled; }

bool ReadAheadEnabled() { return g_enabled; }

void SetReadAheadReaders(int count) { g_readerCount = std::max(count, 1); }

int ReadAheadReaders() { return g_readerCount; }

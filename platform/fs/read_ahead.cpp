#include "platform/fs/read_ahead.h"

#include <fcntl.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>

#include "platform/fs/directory_reader.h"
#include "platform/win_types.h"

namespace {

constexpr std::size_t kPatternTail = 4;  // "\*.*", which the walk appends to list a directory

std::atomic<int> g_liveReaders{0};  // reader threads started and not yet ended
ReadAhead*       g_active = nullptr;   // the running read-ahead (listing thread only)
bool             g_enabled = true;     // read-ahead is on
std::function<void(const std::string&)> g_watcher;  // tests: told of every opened directory
int              g_readerCount = 8;    // threads per read-ahead (chosen by measurement)

}  // namespace

ReadAhead::ReadAhead(int rootFd) : m_root(::fcntl(rootFd, F_DUPFD_CLOEXEC, 0)) {
  if (!g_active) g_active = this;
  if (!m_root.Valid()) return;
  m_pending.push_back({std::string(), 2});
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

ReadAhead* ReadAhead::Active() { return g_active; }

int ReadAhead::LiveReaders() { return g_liveReaders.load(); }

void ReadAhead::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_idle.wait(lock, [this] { return m_busy == 0 && m_pending.empty(); });
}

void ReadAhead::Run() {
  Pending dir;
  while (Take(&dir)) {
    Read(dir);
    Done();
  }
}

void ReadAhead::Done() {
  std::lock_guard<std::mutex> lock(m_mutex);
  --m_busy;
  if (m_busy == 0 && m_pending.empty()) m_idle.notify_all();
}

bool ReadAhead::Take(Pending* next) {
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
    *next = std::move(m_pending.back());
    m_pending.pop_back();
    ++m_taken;
    ++m_busy;
    return true;
  }
}

void ReadAhead::Read(const Pending& dir) {
  // open and read, as the walk's listing does
  UniqueFd fd = OpenDirectoryBeneath(m_root.Get(), dir.relative);
  if (!fd.Valid()) return;
  if (g_watcher) {
    std::lock_guard<std::mutex> lock(m_mutex);
    g_watcher(dir.relative);
  }
  DirectoryReader reader(fd.Get(), dir.drivePathLength);
  std::vector<Pending> subdirectories;
  DirectoryEntry entry;
  for (;;) {
    if (m_stop.load(std::memory_order_relaxed)) return;
    if (!reader.Next(&entry)) break;
    const std::size_t length = dir.drivePathLength + 1 + entry.length;
    if (!entry.directory || length + kPatternTail >= static_cast<std::size_t>(MAX_PATH)) continue;
    std::string relative = dir.relative;
    if (!relative.empty()) relative.push_back('/');
    relative.append(entry.name, entry.length);
    subdirectories.push_back({std::move(relative), length});
  }

  // push, the first subdirectory nearest
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto it = subdirectories.rbegin(); it != subdirectories.rend(); ++it)
    m_pending.push_back(std::move(*it));
  while (m_pending.size() > kPendingLimit) m_pending.pop_front();
  if (m_waiting > 0) m_wake.notify_all();
}

void WatchReadAhead(std::function<void(const std::string&)> watcher) {
  g_watcher = std::move(watcher);
}

void EnableReadAhead(bool enabled) { g_enabled = enabled; }

bool ReadAheadEnabled() { return g_enabled; }

void SetReadAheadReaders(int count) { g_readerCount = std::max(count, 1); }

int ReadAheadReaders() { return g_readerCount; }

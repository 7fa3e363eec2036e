// The read-ahead readers: their queue in the walk's order, their copies, and their stop.
#include "platform/fs/cache/read_ahead.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/fs/base/file_services.h"
#include "platform/fs/cache/pending_directories.h"
#include "platform/fs/cache/reader_copies.h"
#include "platform/fs/cache/reader_pool_size.h"
#include "platform/fs/cache/testing.h"
#include "platform/fs/read/directory_reader.h"
#include "platform/fs/read/handed_back_memory.h"
#include "platform/fs/resolve/active_drives.h"
#include "platform/fs/resolve/mount_watch.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/verify.h"
#include "platform/win_types.h"

namespace {

constexpr int kEveryStart = -1;          // g_failStartsAfter: every reader starts
constexpr unsigned kSampleEvery = 16;    // reads per reader per one sampled for its waits
constexpr std::size_t kCopyEntryBytes = 4;  // a copy's bytes per entry beside its name

// The readers of the whole process. Never destroyed: a detached reader may still end while
// the process exits and its static objects are destroyed.
struct ReaderThreads {
  std::atomic<int>        count{0};  // reader threads started and not yet ended
  std::mutex              mutex;     // guards the wait for count to reach 0
  std::condition_variable ended;     // a reader ended
};

ReaderThreads& Live() {
  static ReaderThreads* const live = new ReaderThreads;
  return *live;
}

ReadAhead*       g_active = nullptr;   // the running read-ahead (listing thread only)
std::uint64_t    g_serials = 0;        // read-aheads made (listing thread only)
bool             g_enabled = true;     // read-ahead is on
ReadAheadWatcher g_watcher;           // tests: told of every opened directory
ReaderPoolWatcher g_poolWatcher;      // tests: told of the pool's steps
ReaderPoolJudge  g_poolJudge;         // tests: the pool's judge
std::uint64_t    g_periodLength = 0;   // tests: directories per period; 0: the product's
std::atomic<std::uint64_t> g_entriesRead{0};  // entries the readers have read (tests)
std::atomic<std::uint64_t> g_parentOpens{0};  // directories opened from their parent's (tests)
// tests: readers held before each read (HoldReaderReads), and what they wait on
std::atomic<bool>       g_readsHeld{false};
std::mutex              g_readsHeldLock;
std::condition_variable g_readsReleased;
int              g_readerCount = 0;    // threads per read-ahead; 0: as the disk gives (ReaderPoolSize)
int              g_failStartsAfter = kEveryStart;  // tests: readers past this many fail to start
bool             g_failForMemory = false;          // tests: ... as when memory is short

// ThreadSanitizer models one descriptor table per process: descriptors of one number in two
// readers' tables of their own look to it like one descriptor used by both without
// synchronization. Built with it, the readers share the walk's table instead.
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

// Gives the calling reader a table of descriptors of its own: the walk's table then holds
// nothing of the readers', and the kernel never makes the walk's opens and closes wait for
// the lock of a table the readers share with it. The copies of the walk's descriptors are
// closed in it, all but the standard streams (where diagnostics go) and `keep`, the drive's
// root. False where the kernel refuses: the reader then does not run.
bool OwnDescriptorTable(int keep) {
  if (!kOwnTables) return true;  // the walk's table, shared (thread-sanitizer builds)
  if (::unshare(CLONE_FILES) != 0) return false;
#ifdef SYS_close_range
  // left to the thread's end where the kernel has no close_range
  constexpr unsigned kFirst = 3;  // after stdin, stdout and stderr
  const unsigned root = static_cast<unsigned>(keep);
  if (root > kFirst) ::syscall(SYS_close_range, kFirst, root - 1, 0u);
  ::syscall(SYS_close_range, root < kFirst ? kFirst : root + 1, ~0u, 0u);
#endif
  return true;
}

// Voluntary context switches of the calling thread so far: a read that made one waited (for
// the disk, or a server), one that made none returned from the kernel's caches.
long VoluntarySwitches() {
  struct rusage usage;
  return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : 0;
}

// One reader thread ended.
void ReaderEnded() {
  {
    std::lock_guard<std::mutex> lock(Live().mutex);
    Live().count.fetch_sub(1);
  }
  Live().ended.notify_all();
}

// Throws as a failed thread start would, when the tests asked for it at reader `index`.
void MaybeFailStart(int index) {
  if (g_failStartsAfter == kEveryStart || index < g_failStartsAfter) return;
  if (g_failForMemory) throw std::bad_alloc();
  throw std::system_error(EAGAIN, std::generic_category(), "reader start refused");
}

}  // namespace

// What the read-ahead and its readers share; the last of them to let go frees it.
struct ReadAhead::Crew {
  using Pending = PendingDirectories::Directory;    // a directory still to be read
  using Batch = PendingDirectories::Batch;          // the subdirectories of one read

  static constexpr std::uint64_t kNever = ~std::uint64_t{0};  // resumeAt: nobody held

  Crew(std::uint64_t number, int rootFd, char driveLetter, ReadAheadWatcher watch, int fixedReaders)
      : serial(number), root(rootFd), letter(driveLetter), reusable(ListingsReusableOn(driveLetter)),
        fromParents(kOwnTables && RootIsAWholeMount(driveLetter)),
        watcher(std::move(watch)), poolWatcher(g_poolWatcher), poolJudge(g_poolJudge),
        adaptive(fixedReaders == 0),
        wanted(adaptive ? ReaderPoolSize().Wanted() : fixedReaders),
        period(ReaderPoolPeriod::Clock::now(),
               g_periodLength > 0 ? g_periodLength : ReaderPoolPeriod::kLength) {}

  void Run();                   // one reader's loop
  // With `read` (a directory was read, its subdirectories in `*batch`), adds them; then
  // takes the nearest pending directory into `next` and a batch to fill with its
  // subdirectories into `*batch`, one lock for all; a reader the pool does not want now is
  // parked here until it is wanted again. False once stopped: the reader then leaves the
  // pool. `sampled`: whether that read waited (ReaderPoolPeriod::DirectoryRead).
  bool Take(std::unique_ptr<Batch>* batch, bool read, int sampled, Pending* next);
  // Under mutex: one directory read, its subdirectories added; at a period's end, the pool
  // judged and its size set (parked readers woken when more are wanted).
  void AddReadAndJudgePool(std::unique_ptr<Batch> subdirectories, int sampled);
  void JudgePool();             // under mutex: the period ended
  void Tell(PoolStep step) const { if (poolWatcher) poolWatcher(step); }  // under mutex
  void Leave();                 // a reader leaves the pool other than through Take
  // The directory a reader read last, kept open as the start of its next open when that is
  // one of its subdirectories (README S9). One per reader, in the reader's own table.
  struct LastRead {
    UniqueFd    fd;        // the directory, as read; invalid: none
    std::string relative;  // its path below the root
  };
  // Opens and reads one directory, keeping its copy; its subdirectories in `subdirectories`.
  // From `last`'s descriptor when `dir` is a subdirectory of it, and `last` becomes `dir`.
  void Read(const Pending& dir, Batch* subdirectories, LastRead* last);
  bool Stopped() const { return stop.load(std::memory_order_acquire); }

  const std::uint64_t      serial;            // the read-ahead's serial (fresh_copies.h)
  const int                root;              // the drive's root, by its number in each table
  const char               letter;            // the drive's letter
  const bool               reusable;          // its listings may be reused (copies kept)
  const bool               fromParents;       // readers open from the last directory read
  const ReadAheadWatcher   watcher;           // tests: told of opened directories
  const ReaderPoolWatcher  poolWatcher;       // tests: told of the pool's steps
  const ReaderPoolJudge    poolJudge;         // tests: the judge in the pool size's place
  ReaderCopies             copies;            // what the readers keep for the walk
  std::mutex               mutex;             // guards everything below
  std::condition_variable  wake;              // a directory was pushed, or stop
  std::condition_variable  window;            // the walk came closer, or stop
  std::condition_variable  unpark;            // the pool wants more readers, or stop
  std::condition_variable  idle;              // nothing pending, nothing being read
  std::condition_variable  ended;             // a reader ended
  int                      running = 0;       // readers started and not yet ended
  int                      busy = 0;          // directories being read
  PendingDirectories       pending{kPendingLimit};  // by walk key: first nearest, last farthest
  std::string              walkKey;           // a key the walk has reached (updated now and then)
  std::uint64_t            taken = 0;         // directories taken by readers
  // the walk's counter, on a cache line of its own: the readers' bookkeeping beside it would
  // take the line from the walk's core at every directory
  alignas(64) std::atomic<std::uint64_t> reached{0};  // first listings the walk has opened
  std::atomic<std::uint64_t> resumeAt{kNever};  // reached that wakes window-held readers
  alignas(64) int          waiting = 0;       // readers waiting for a pushed directory (and
                                              // what follows: on the next line)
  std::atomic<bool>        stop{false};       // stop was asked (set under mutex)
  // the pool's size: readers in it and wanted (changed under mutex, read by the walk too)
  const bool               adaptive;          // sized as the disk gives, not fixed
  std::atomic<int>         members{0};        // readers launched and not yet left
  int                      parked = 0;        // of them, parked: not wanted now
  std::atomic<int>         wanted;            // readers the pool wants at work
  int                      most = ReaderPoolSize::kMost;  // lowered once a start is refused
  ReaderPoolSize           poolSize;          // the adaptive pool's judge
  ReaderPoolPeriod         period;            // what the readers did in this period
  int                      periodsEnded = 0;  // periods judged
};

namespace {

constexpr unsigned kWalkKeyEvery = 32;  // copies taken per update of the crew's walk key

// tests: a reader held before its read until HoldReaderReads(false)
void WaitWhileReadsHeld() {
  std::unique_lock<std::mutex> lock(g_readsHeldLock);
  g_readsReleased.wait(lock, [] { return !g_readsHeld.load(); });
}

}  // namespace

std::unique_ptr<ReadAhead> ReadAhead::Start(int rootFd, char letter) {
  if (rootFd < 0) return nullptr;
  MountTableGeneration();  // the watch open before any reader reads the generation it saw
  try {
    std::unique_ptr<ReadAhead> readAhead(new ReadAhead(rootFd, letter));
    if (readAhead->Launch() == 0) return nullptr;
    return readAhead;
  } catch (const std::exception&) {  // memory short: no read-ahead, the walk reads alone
    return nullptr;
  }
}

ReadAhead::ReadAhead(int rootFd, char letter)
    : m_crew(std::make_shared<Crew>(++g_serials, rootFd, letter, g_watcher, g_readerCount)) {
  if (!g_active) g_active = this;
  m_crew->pending.AddRoot(2);
}

int ReadAhead::Launch() {
  int started = 0;
  const int count = m_crew->wanted.load() - m_crew->members.load();
  for (int i = 0; i < count; ++i) {
    // one reader, counted before it can end; a start refused ends the pool where it is
    {
      std::lock_guard<std::mutex> lock(m_crew->mutex);
      ++m_crew->running;
      ++m_crew->members;
    }
    Live().count.fetch_add(1);
    try {
      MaybeFailStart(m_launched++);
      std::thread reader([crew = m_crew] {
        crew->Run();
        ReaderEnded();  // first: once the crew hears of the end, the process may exit
        {
          std::lock_guard<std::mutex> lock(crew->mutex);
          --crew->running;
        }
        crew->ended.notify_all();
      });
      ::pthread_setname_np(reader.native_handle(), "tolvane-reader");
      reader.detach();
    } catch (const std::exception&) {
      {
        std::lock_guard<std::mutex> lock(m_crew->mutex);
        --m_crew->running;
        --m_crew->members;
        m_crew->most = m_crew->members.load();
        m_crew->wanted = m_crew->most;
      }
      ReaderEnded();
      break;
    }
    ++started;
  }
  return started;
}

ReadAhead::~ReadAhead() {
  std::unique_lock<std::mutex> lock(m_crew->mutex);
  m_crew->stop = true;
  m_crew->wake.notify_all();
  m_crew->window.notify_all();
  m_crew->unpark.notify_all();
  m_crew->ended.wait_for(lock, kEndWait, [this] { return m_crew->running == 0; });
  lock.unlock();
  if (g_active == this) g_active = nullptr;
}

void ReadAhead::ReachedStartingReaders() {
  // the pool grows from here, the walk's thread: a reader never starts another
  if (m_crew->wanted.load(std::memory_order_relaxed) > m_crew->members.load(std::memory_order_relaxed))
    Launch();
  const std::uint64_t reached = m_crew->reached.fetch_add(1) + 1;
  if (reached < m_crew->resumeAt.load()) return;
  std::lock_guard<std::mutex> lock(m_crew->mutex);
  m_crew->resumeAt.store(Crew::kNever);
  m_crew->window.notify_all();
}

std::unique_ptr<ListingCopy> ReadAhead::TakeReaderCopy(char letter, const std::string& relative,
                                                       const DirectoryStamp& fresh) {
  if (letter != m_crew->letter || relative.empty()) return nullptr;
  // the readers learn where the walk is now and then: a hint, which spares the lock
  std::string walkKey;
  const bool tell = ++m_walkKeyTakes % kWalkKeyEvery == 0;
  std::unique_ptr<ListingCopy> copy =
      m_crew->copies.TakeReaderCopy(relative, fresh, tell ? &walkKey : nullptr);
  if (!walkKey.empty()) {
    std::lock_guard<std::mutex> lock(m_crew->mutex);
    if (walkKey > m_crew->walkKey) m_crew->walkKey = std::move(walkKey);
  }
  return copy;
}

ReaderCopies::AsRead ReadAhead::TakeCopyAsRead(char letter, const std::string& relative,
                                              const Freshness& freshness) {
  if (letter != m_crew->letter || relative.empty()) return ReaderCopies::AsRead();
  std::string walkKey;
  const bool tell = ++m_walkKeyTakes % kWalkKeyEvery == 0;
  ReaderCopies::AsRead taken =
      m_crew->copies.TakeCopyAsRead(relative, freshness, tell ? &walkKey : nullptr);
  if (!walkKey.empty()) {
    std::lock_guard<std::mutex> lock(m_crew->mutex);
    if (walkKey > m_crew->walkKey) m_crew->walkKey = std::move(walkKey);
  }
  return taken;
}

ReadAhead* ReadAhead::Active() { return g_active; }

std::uint64_t ReadAhead::ActiveSerial() { return g_active ? g_active->m_crew->serial : 0; }

int ReadAhead::LiveReaders() { return Live().count.load(); }

bool ReadAhead::ReadersEndWithin(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(Live().mutex);
  return Live().ended.wait_for(lock, limit, [] { return Live().count.load() == 0; });
}

void ReadAhead::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(m_crew->mutex);
  m_crew->idle.wait(lock, [this] { return m_crew->busy == 0 && m_crew->pending.Empty(); });
}

bool ReadAhead::IdleWithin(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(m_crew->mutex);
  return m_crew->idle.wait_for(lock, limit,
                               [this] { return m_crew->busy == 0 && m_crew->pending.Empty(); });
}

void ReadAhead::Crew::Run() {
  MarkThreadAsReader();  // the copies it makes come back to the readers to free
  if (!OwnDescriptorTable(root) || Stopped()) {
    Leave();
    return;
  }
  bool inPool = true;  // Take's false answer is the reader's leave
  try {
    Pending dir;
    std::unique_ptr<Batch> subdirectories;
    LastRead last;
    unsigned reads = 0;
    inPool = Take(&subdirectories, false, ReaderPoolPeriod::kNotSampled, &dir);
    while (inPool) {
      // now and then, whether the read waited (a voluntary switch: the disk, not the CPU)
      const bool sample = adaptive && ++reads % kSampleEvery == 0;
      const long before = sample ? VoluntarySwitches() : 0;
      if (g_readsHeld.load()) WaitWhileReadsHeld();
      Read(dir, subdirectories.get(), &last);
      FreeHandedBackMemory();  // the copies the walk let go, freed here rather than there
      const int sampled = !sample                          ? ReaderPoolPeriod::kNotSampled
                          : VoluntarySwitches() > before ? 1
                                                         : 0;
      inPool = Take(&subdirectories, true, sampled, &dir);
    }
  } catch (const std::exception&) {  // memory short: this reader ends, the walk reads on
  }
  if (inPool) Leave();
}

void ReadAhead::Crew::Leave() {
  std::lock_guard<std::mutex> lock(mutex);
  --members;
  if (parked > 0) unpark.notify_all();  // a parked reader may take its place
}

void ReadAhead::Crew::AddReadAndJudgePool(std::unique_ptr<Batch> subdirectories, int sampled) {
  // add, by walk key; the farthest dropped past the limit
  const std::size_t added = subdirectories->Size();
  pending.Add(std::move(subdirectories));
  TOLVANE_ASSERT(busy > 0, "a directory read was taken");
  --busy;
  // the reader itself takes one of them: the others wake a waiting reader each, no more
  const std::size_t others = added == 0 ? 0 : added - 1;
  for (std::size_t i = 0; i < others && static_cast<int>(i) < waiting; ++i) wake.notify_one();
  if (busy == 0 && pending.Empty()) idle.notify_all();
  if (adaptive && period.DirectoryRead(sampled)) JudgePool();
}

void ReadAhead::Crew::JudgePool() {
  // the pool's size judged by the directories it read per second, the backlog and the disk
  const ReaderPoolPeriod::Figures figures =
      period.End(ReaderPoolPeriod::Clock::now(), !pending.Empty(), waiting);
  ++periodsEnded;
  const int size = poolJudge ? poolJudge(figures, periodsEnded)
                             : poolSize.PeriodEnded(figures.rate, figures.backlog, figures.diskBound);
  const int judged = std::min(most, size);
  if (judged > wanted.load() && parked > 0) unpark.notify_all();
  wanted = judged;
  Tell(PoolStep::kPeriodEnded);
}

bool ReadAhead::Crew::Take(std::unique_ptr<Batch>* batch, bool read, int sampled, Pending* next) {
  std::unique_lock<std::mutex> lock(mutex);
  if (read) AddReadAndJudgePool(std::move(*batch), sampled);
  for (;;) {
    if (stop) {
      --members;
      return false;
    }
    if (members.load() - parked > wanted.load()) {  // one reader too many at work: parked
      if (!pending.Empty() && waiting > 0) wake.notify_one();  // what it would take, taken
      ++parked;
      Tell(PoolStep::kParked);
      unpark.wait(lock, [this] { return stop || members.load() - parked + 1 <= wanted.load(); });
      --parked;
      if (!stop) Tell(PoolStep::kUnparked);
      continue;
    }
    if (pending.Empty()) {  // wait for a push
      ++waiting;
      Tell(PoolStep::kWaiting);
      period.ReaderWaited();
      wake.wait(lock);
      --waiting;
      continue;
    }
    if (taken >= reached.load() + kWindow) {  // wait for the walk to come closer
      const std::uint64_t resume = taken + kResume - kWindow;
      resumeAt.store(std::min(resumeAt.load(), resume));
      period.ReaderWaited();
      if (reached.load() < resume) window.wait(lock);
      continue;
    }
    if (pending.NearestKey() < walkKey) {  // the walk has listed it already
      pending.DropNearest();
      if (busy == 0 && pending.Empty()) idle.notify_all();
      continue;
    }
    pending.TakeNearest(next);
    if (!*batch) *batch = pending.SpareBatch();
    ++taken;
    ++busy;
    return true;
  }
}

void ReadAhead::Crew::Read(const Pending& dir, Batch* subdirectories,
                           LastRead* last) {
  // open and stamp, beneath the root as every listing resolves (five calls a directory
  // where the kernel allows one openat2: open, statx, two reads, close; seven elsewhere,
  // safe_resolve.h); each call may stall, so the stop is tested after each. The moment first: what came before the resolution (fresh_copies.h)
  const ReadMoment moment = ReadMomentNow(serial);
  subdirectories->Reset(dir);
  const std::size_t cut = dir.relative.rfind('/');
  const std::string_view parent =
      cut == std::string::npos ? std::string_view() : std::string_view(dir.relative).substr(0, cut);
  StampedDirectory resolved;
  if (fromParents && last->fd.Valid() && !dir.relative.empty() && last->relative == parent) {
    // README S9: one component below the directory just read, on the drive's whole mount
    resolved = OpenStampedToRead(last->fd.Get(), dir.relative.substr(cut + 1), reusable);
    g_parentOpens.fetch_add(1, std::memory_order_relaxed);
  } else {
    resolved = OpenStampedToRead(root, dir.relative, reusable);
  }
  if (Stopped() || !resolved.handle.Valid()) return;
  UniqueFd fd = std::move(resolved.handle);
  if (watcher) {  // never once the stop is set (under the same lock): the watcher may be gone
    std::lock_guard<std::mutex> lock(mutex);
    if (!Stopped()) watcher(dir.relative, dir.key);
  }
  // a copy for the walk: off the root, of a settled directory (the root is never reused)
  std::unique_ptr<ListingCopy> copy;
  if (resolved.settled && !dir.relative.empty()) {
    copy = std::make_unique<ListingCopy>();
    copies.Begin(dir.relative);
  }

  DirectoryReader reader(fd.Get(), dir.drivePathLength);
  std::uint32_t place = 0;
  std::size_t bytes = 0;        // of the entries read, as a copy holds them
  std::uint64_t entries = 0;    // entries read (tests)
  DirectoryEntry entry;
  for (;;) {
    if (!reader.Next(&entry) || Stopped()) break;
    ++entries;
    if (copy && !copy->Add(entry)) {  // too large to keep: the walk need not wait for it
      copy.reset();
      copies.Finish(dir.relative);
    }
    // past a copy's budget with no subdirectory to queue, nothing more is worth reading:
    // the walk reads this directory alone (a folder of files is read once)
    bytes += entry.length + kCopyEntryBytes;
    if (bytes > ListingCopy::kLimit && place == 0 && !entry.directory) break;
    const std::size_t length = dir.drivePathLength + 1 + entry.length;
    // as the walk leaves it out (engine/walk_tree.h): its pattern would not fit in MAX_PATH
    if (!entry.directory || length + kEveryEntryPatternLength >= static_cast<std::size_t>(MAX_PATH))
      continue;
    const std::uint32_t at = place++;
    if (subdirectories->Size() >= kPendingLimit) continue;  // past the queue's bound: never queued
    subdirectories->Add(at, entry.name, entry.length);
  }
  g_entriesRead.fetch_add(entries, std::memory_order_relaxed);
  if (fromParents) {  // the start of the next open, when that is one of its subdirectories
    last->fd = std::move(fd);
    last->relative = dir.relative;
  }
  if (copy) {
    const bool whole = !reader.Failed() && !Stopped();
    copies.Finish(dir.relative, dir.key, whole ? &resolved.stamp : nullptr, moment,
                  whole ? std::move(copy) : nullptr);
  }
}

void WatchReadAhead(ReadAheadWatcher watcher) {
  g_watcher = std::move(watcher);
}

void EnableReadAhead(bool enabled) { g_enabled = enabled; }

bool ReadAheadEnabled() { return g_enabled; }

void FailReaderStarts(int started, bool memoryShort) {
  g_failStartsAfter = started < 0 ? kEveryStart : started;
  g_failForMemory = memoryShort;
}

void WatchReaderPool(ReaderPoolWatcher watcher) { g_poolWatcher = std::move(watcher); }

void HoldReaderReads(bool held) {
  {
    std::lock_guard<std::mutex> lock(g_readsHeldLock);
    g_readsHeld = held;
  }
  g_readsReleased.notify_all();
}

void JudgeReaderPoolWith(ReaderPoolJudge judge) { g_poolJudge = std::move(judge); }

void ShortenReaderPoolPeriods(std::uint64_t length) { g_periodLength = length; }

std::uint64_t EntriesReadByReaders() { return g_entriesRead.load(); }

std::uint64_t ReaderOpensFromAParent() { return g_parentOpens.load(); }

void SetReadAheadReaders(int count) { g_readerCount = std::max(count, 0); }

int ReadAheadReaders() { return g_readerCount > 0 ? g_readerCount : ReaderPoolSize().Wanted(); }

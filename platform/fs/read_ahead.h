// Read-ahead: a small pool of reader threads that open and list, ahead of the walk, the
// directories of a drive it will reach next, so that its own listings find the kernel's
// caches warm (on a cold disk the readers keep several reads in flight at once).
//
//   root listing opened ──> ReadAhead(root)      readers take the nearest pending directory,
//                           pending directories  open it (OpenDirectoryBeneath), read it
//                           ┌──────────────────┐ (DirectoryReader) and push its
//                           │ far ... nearest ─┼─> subdirectories, the first nearest,
//                           └──────────────────┘ which is the walk's own depth-first order
//   walk opens a directory ─> Reached()          readers stay at most kWindow directories
//   root listing closed ────> ~ReadAhead         ahead of the walk; stop, then join
//
// Rules: the readers resolve and read through the very functions the walk's listings use,
// so they obey the same rules (beneath the drive root, no symlink followed, no mount
// crossed, names that cannot be written as drive paths left out). They only open and read:
// nothing is deleted, created or changed, and nothing they read reaches the walk. They hold
// at most kPendingLimit directories (the farthest is dropped first) and one read buffer
// each, and stop at their next entry once the read-ahead is destroyed, which waits for them.
// Construction, Reached and destruction belong to the thread of the listing services.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/unique_fd.h"

class ReadAhead {
 public:
  // Starts the readers on the drive whose open root is `rootFd` (duplicated: the caller
  // keeps its own); they begin with the root itself.
  explicit ReadAhead(int rootFd);
  // Asks every reader to stop and waits until each has ended.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The walk has opened the first listing of one more directory. Wakes readers held by
  // the window only once it has room for kResume directories, not at every call.
  void Reached();

  // Waits until no directory is pending or being read (tests: the readers have read all
  // they can reach).
  void WaitUntilIdle();

  // The read-ahead now running, or nullptr.
  static ReadAhead* Active();
  // Reader threads started and not yet ended, in the whole process.
  static int LiveReaders();

  static constexpr std::uint64_t kWindow = 4096;      // directories ahead of the walk, at most
  static constexpr std::size_t   kPendingLimit = 8192;   // pending directories held, at most
  static constexpr std::uint64_t kResume = kWindow / 4;  // a held reader resumes this far back

 private:
  // A directory still to be read.
  struct Pending {
    std::string relative;         // "a/b" below the root; "" for the root
    std::size_t drivePathLength;  // bytes of its drive path ("C:\a\b")
  };

  static constexpr std::uint64_t kNever = ~std::uint64_t{0};  // m_resumeAt: nobody held

  void Run();                   // one reader's loop
  bool Take(Pending* next);     // the nearest pending directory; false once stopped
  void Read(const Pending& dir);  // opens and reads one directory, pushing its subdirectories
  void Done();                  // one directory taken has been read

  UniqueFd                 m_root;            // the drive's root (own duplicate)
  std::mutex               m_mutex;           // guards everything below but m_readers
  std::condition_variable  m_wake;            // a directory was pushed, reached, or stop
  std::condition_variable  m_idle;            // nothing pending, nothing being read
  int                      m_busy = 0;        // directories being read
  std::deque<Pending>      m_pending;         // back: nearest; front: farthest
  std::uint64_t            m_taken = 0;       // directories taken by readers
  std::atomic<std::uint64_t> m_reached{0};    // first listings the walk has opened
  std::atomic<std::uint64_t> m_resumeAt{kNever};  // m_reached that wakes window-held readers
  int                      m_waiting = 0;     // readers waiting for a pushed directory
  std::atomic<bool>        m_stop{false};     // stop was asked (set under m_mutex)
  std::vector<std::thread> m_readers;         // the pool
};

// Tests: `watcher` is called with the path ("a/b", "" for the root) of every directory a
// reader has opened, one call at a time, from the readers' threads; nullptr stops it.
void WatchReadAhead(std::function<void(const std::string& relative)> watcher);

// Turns read-ahead on (the default) or off for the drives listed from now on.
void EnableReadAhead(bool enabled);
// True while read-ahead is on.
bool ReadAheadEnabled();
// Sets the number of reader threads (at least 1) for the drives listed from now on.
void SetReadAheadReaders(int count);
// The number of reader threads a read-ahead starts.
int ReadAheadReaders();

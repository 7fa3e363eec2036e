// Read-ahead: a small pool of reader threads that open and list, ahead of the walk, the
// directories of a drive it will reach next, so that its own listings find the kernel's
// caches warm (on a cold disk the readers keep several reads in flight at once), and keep
// what they read for the walk's first listings (reader_copies.h).
//
//   root listing opened ──> ReadAhead(root)      readers take the nearest pending directory,
//                           pending directories  resolve and stamp it (ResolveStamped),
//                           ┌──────────────────┐ read it (DirectoryReader), keep its copy
//                           │ nearest ... far ─┼─> and add its subdirectories, ordered by
//                           └──────────────────┘ walk key: the walk's own depth-first order
//   walk opens a directory ─> Reached()          readers stay at most kWindow directories
//                             TakeReaderCopy(D)  ahead of the walk; D's copy, if it may stand
//   root listing closed ────> ~ReadAhead         for the walk's listing; stop, then join
//
// Rules: the readers resolve and read through the very functions the walk's listings use,
// so they obey the same rules (beneath the drive root, no symlink followed, no mount
// crossed, names that cannot be written as drive paths left out). They only open and read:
// nothing is deleted, created or changed. What they read reaches the walk only as a copy
// under listing reuse's rule: stamped before it was read, settled, and yielded only when the
// walk's own fresh handle of the directory has that very stamp. They hold at most
// kPendingLimit directories (the farthest is dropped first), copies within
// ReaderCopies::kBudget, one read buffer each, and stop at their next entry once the
// read-ahead is destroyed, which waits for them. Each reader has a descriptor table of its
// own (unshare CLONE_FILES) holding the drive's root, so the walk's opens and closes never
// wait on the readers' for the kernel's lock of a shared table.
//
// Walk keys. A directory's key is its parent's key followed by its place among the parent's
// subdirectories as the parent was listed (four bytes, most significant first), the root's
// empty. The walk lists a drive's directories in depth-first order with each directory's
// subdirectories in listing order (the walk's contract with this layer, with its patterns
// and its second pass, is written in engine/walk_tree.h), which is the order of these keys
// compared as bytes: so the smallest pending key is the directory the walk reaches next, and a key below the one
// the walk last took is a directory it has passed (no reader reads it any more).
// Construction, Reached, TakeReaderCopy and destruction belong to the thread of the listing
// services.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/base/unique_fd.h"
#include "platform/fs/cache/listing_reuse.h"
#include "platform/fs/cache/reader_copies.h"
#include "platform/fs/read/listing_copy.h"

class ReadAhead {
 public:
  // Starts the readers on drive `letter`, whose open root is `rootFd` (duplicated: the
  // caller keeps its own); they begin with the root itself.
  ReadAhead(int rootFd, char letter);
  // Asks every reader to stop and waits until each has ended.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The walk has opened the first listing of one more directory. Wakes readers held by
  // the window only once it has room for kResume directories, not at every call.
  void Reached();

  // A reader's copy of the directory `relative` of drive `letter`, when its stamp is
  // `fresh`, the stamp of the walk's own handle of it; nullptr otherwise (the walk then
  // reads the directory). Waits while a reader is reading that very directory.
  std::unique_ptr<ListingCopy> TakeReaderCopy(char letter, const std::string& relative,
                                        const DirectoryStamp& fresh);

  // Waits until no directory is pending or being read (tests: the readers have read all
  // they can reach).
  void WaitUntilIdle();

  // The read-ahead now running, or nullptr.
  static ReadAhead* Active();
  // Reader threads started and not yet ended, in the whole process.
  static int LiveReaders();

  static constexpr std::uint64_t kWindow = 1024;      // directories ahead of the walk, at most
  static constexpr std::size_t   kPendingLimit = 4096;   // pending directories held, at most
  static constexpr std::uint64_t kResume = kWindow / 4;  // a held reader resumes this far back

 private:
  // A directory still to be read.
  struct Pending {
    std::string key;              // its walk key
    std::string relative;         // "a/b" below the root; "" for the root
    std::size_t drivePathLength;  // bytes of its drive path ("C:\a\b")
  };

  static constexpr std::uint64_t kNever = ~std::uint64_t{0};  // m_resumeAt: nobody held
  static constexpr unsigned kWalkKeyEvery = 32;  // copies taken per update of m_walkKey

  void Run();                   // one reader's loop
  bool TakePending(Pending* next);  // the nearest pending directory; false once stopped
  // Opens and reads one directory, keeping its copy; its subdirectories in `subdirectories`.
  void Read(const Pending& dir, std::vector<Pending>* subdirectories);
  void Done(std::vector<Pending>* subdirectories);  // one taken directory read: adds these

  UniqueFd                 m_root;            // the drive's root (own duplicate)
  char                     m_letter;          // the drive's letter
  bool                     m_reusable;        // its listings may be reused (copies kept)
  ReaderCopies             m_copies;          // what the readers keep for the walk
  std::mutex               m_mutex;           // guards everything below but m_readers
  std::condition_variable  m_wake;            // a directory was pushed, reached, or stop
  std::condition_variable  m_idle;            // nothing pending, nothing being read
  int                      m_busy = 0;        // directories being read
  std::map<std::string, Pending> m_pending;   // by walk key: first nearest, last farthest
  std::string              m_walkKey;         // a key the walk has reached (updated now and then)
  unsigned                 m_walkKeyTakes = 0;  // copies taken (listing thread only)
  std::uint64_t            m_taken = 0;       // directories taken by readers
  std::atomic<std::uint64_t> m_reached{0};    // first listings the walk has opened
  std::atomic<std::uint64_t> m_resumeAt{kNever};  // m_reached that wakes window-held readers
  int                      m_waiting = 0;     // readers waiting for a pushed directory
  std::atomic<bool>        m_stop{false};     // stop was asked (set under m_mutex)
  std::vector<std::thread> m_readers;         // the pool
};

// True while read-ahead is on (cache/testing.h turns it off).
bool ReadAheadEnabled();

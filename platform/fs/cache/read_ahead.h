// Read-ahead: a pool of reader threads that open and list, ahead of the walk, the
// directories of a drive it will reach next, so that its own listings find the kernel's
// caches warm (on a cold disk the readers keep several reads in flight at once), and keep
// what they read for the walk's first listings (reader_copies.h).
//
//   root listing opened ──> Start(root)          readers take the nearest pending directory,
//                           pending directories  open and stamp it (OpenStampedToRead),
//                           ┌──────────────────┐ read it (DirectoryReader), keep its copy
//                           │ nearest ... far ─┼─> and add its subdirectories, ordered by
//                           └──────────────────┘ walk key: the walk's own depth-first order
//   walk opens a directory ─> ReachedStarting-   readers stay at most kWindow directories
//                             Readers()          ahead of the walk; D's copy, if it may
//                             TakeCopyAsRead(D)  stand for the walk's listing as read
//                             TakeReaderCopy(D)  (fresh_copies.h) or with its stamp
//   root listing closed ────> ~ReadAhead         stop, let go
//
// Rules: the readers resolve and read through the very functions the walk's listings use,
// so they obey the same rules (beneath the drive root, no symlink followed, no mount
// crossed, names that cannot be written as drive paths left out). They only open and read:
// nothing is deleted, created or changed. What they read reaches the walk only as a copy
// under listing reuse's rule: stamped before it was read, settled, and yielded only when the
// walk's own fresh handle of the directory has that very stamp, or, with no call of the
// walk's own, while it is fresh: read after the last wait on the user, no mount seen since,
// and young (fresh_copies.h). They hold at most
// kPendingLimit directories (the farthest is dropped first; a directory's subdirectories
// past that many are never queued, so the queue stays bounded while it is filled), copies
// within ReaderCopies::kBudget, one read buffer each (a directory past a copy's budget is
// read on only while subdirectories turn up to queue: a folder of files alone is left to
// the walk, and read once), and stop at their next entry once the
// read-ahead is destroyed. Each reader has a descriptor table of its
// own (unshare CLONE_FILES) holding the drive's root, so the walk's opens and closes never
// wait on the readers' for the kernel's lock of a shared table.
//
// Pool size. A read-ahead starts ReaderPoolSize::kFirst readers (fewer on a machine of fewer
// cores) and sizes its pool by what the disk gives (reader_pool_size.h): at most the cores
// while reads return without waiting, up to kMost while most sampled reads wait (one read
// in 16 per reader is sampled: did it switch off the CPU voluntarily). Judged under the
// crew's lock every ReaderPoolPeriod::kLength directories read (AddReadAndJudgePool),
// grown by the walk's thread in ReachedStartingReaders (so a thread start refused is met
// where the first starts are) once the readers parked are too few, shrunk by readers
// parking at their next Take; parked readers are woken as soon as a judgment wants more of
// them, or at the stop. A parking reader that was woken for a pushed directory passes that
// wake on to a waiting reader. A reader that finds no work wakes only when a directory is
// pushed for it: each push wakes one waiting reader, never all, and never one held by the
// window (those wait apart, for the walk to come kResume closer).
//
// Bookkeeping. A reader takes the crew's lock once per directory: in one Take it adds the
// subdirectories of the directory it read, as one batch whose names lie in one arena
// (pending_directories.h: no tree node and no string made per pending directory), and takes
// the next. The copy store has locks of its own (reader_copies.h: its shard's, at Begin and
// at Finish). The copies' memory goes back to the readers to free (read/handed_back_memory.h).
//
// Walk keys. A directory's key is its parent's key followed by its place among the parent's
// subdirectories as the parent was listed (four bytes, most significant first), the root's
// empty. The walk lists a drive's directories in depth-first order with each directory's
// subdirectories in listing order (the walk's contract with this layer, with its patterns
// and its second pass, is written in engine/walk_tree.h), which is the order of these keys
// compared as bytes: so the smallest pending key is the directory the walk reaches next,
// and a key below the one the walk last took is a directory it has passed (no reader reads
// it any more). Construction, ReachedStartingReaders, TakeCopyAsRead, TakeReaderCopy and
// destruction belong to the thread of the listing services.
//
// Lifetime. The readers are detached: what they share (the crew: queue, copies, stop flag)
// is owned jointly by the read-ahead and every reader, and freed by whichever lets go last.
//
//   listing thread                          a reader
//   Start ── launches what it can ────────> own descriptor table (unshare), root kept;
//                                           stop asked already? ends
//   TakeReaderCopy: a copy being read is    Take (adds what it read, takes the next)
//             given up, never waited for    under the crew's lock, Read outside it; each
//                                           call that may stall is followed by a stop test
//   ~ReadAhead: stop set, waits kEndWait ──> sees stop after its call returns: ends,
//               at most, then lets go         touching only the crew and its own table
//
// The walk thus never waits on a reader for longer than a lock held over bookkeeping, and
// a reader stalled inside a file system's call keeps only itself and the crew alive. The
// root it reads from is the drive table's descriptor as copied into the reader's own table,
// so the walk's table holds nothing for the readers; a reader that cannot have a table of
// its own does not run. Why its copy of the root is the drive's: the root stays open from
// Start until after the stop is set (the root listing holds the read-ahead), and a reader
// copies its table before it first tests the stop, so a reader that finds the stop unset
// copied a table in which the root was open.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/fs/cache/fresh_copies.h"
#include "platform/fs/cache/listing_reuse.h"
#include "platform/fs/cache/reader_copies.h"
#include "platform/fs/read/listing_copy.h"

class ReadAhead {
 public:
  // Starts up to ReadAheadReaders() readers on drive `letter`, whose open root is `rootFd`
  // (the drive table's; the readers take their own copies); they begin with the root itself.
  // Fewer readers start when threads cannot be made; nullptr when none could, or memory is
  // short. Never throws.
  static std::unique_ptr<ReadAhead> Start(int rootFd, char letter);
  // Asks every reader to stop, waits kEndWait at most for them to end, and lets go of the
  // rest, which end once their call returns.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The walk has opened the first listing of one more directory. Starts the readers the
  // pool has come to want (reader_pool_size.h). Wakes readers held by the window only once
  // it has room for kResume directories, not at every call.
  void ReachedStartingReaders();

  // A reader's copy of the directory `relative` of drive `letter`, when its stamp is
  // `fresh`, the stamp of the walk's own handle of it; nullptr otherwise (the walk then
  // reads the directory). Never waits for a reader: a copy still being read is given up.
  std::unique_ptr<ListingCopy> TakeReaderCopy(char letter, const std::string& relative,
                                              const DirectoryStamp& fresh);

  // A reader's copy of `relative` of drive `letter` that may stand for the walk's listing
  // as read, with no call of the walk's own, when `freshness` admits it (fresh_copies.h);
  // an empty answer otherwise, and a kept copy then stays for TakeReaderCopy.
  ReaderCopies::AsRead TakeCopyAsRead(char letter, const std::string& relative,
                                      const Freshness& freshness);

  // Waits until no directory is pending or being read (tests: the readers have read all
  // they can reach); IdleWithin waits `limit` at most and tells whether that came.
  void WaitUntilIdle();
  bool IdleWithin(std::chrono::milliseconds limit);

  // The read-ahead now running, or nullptr.
  static ReadAhead* Active();
  // Its serial, different for every read-ahead of the process; 0 when none runs.
  static std::uint64_t ActiveSerial();
  // Reader threads started and not yet ended, in the whole process.
  static int LiveReaders();
  // Waits up to `limit` for every reader of the process to end; true once none is left
  // (tests).
  static bool ReadersEndWithin(std::chrono::milliseconds limit);

  static constexpr std::uint64_t kWindow = 1024;      // directories ahead of the walk, at most
  static constexpr std::size_t   kPendingLimit = 4096;   // pending directories held, at most
  static constexpr std::uint64_t kResume = kWindow / 4;  // a held reader resumes this far back
  static constexpr std::chrono::milliseconds kEndWait{50};  // the longest a sweep's end waits

 private:
  struct Crew;  // what the readers share with the read-ahead (read_ahead.cpp)

  ReadAhead(int rootFd, char letter);
  int Launch();  // starts the readers the pool wants and it can; how many started

  std::shared_ptr<Crew> m_crew;              // shared with every reader
  unsigned              m_walkKeyTakes = 0;  // copies taken (listing thread only)
  int                   m_launched = 0;      // reader starts tried (listing thread only)
};

// True while read-ahead is on (cache/testing.h turns it off).
bool ReadAheadEnabled();

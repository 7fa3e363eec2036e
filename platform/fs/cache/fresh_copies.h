// When a reader's copy may stand for the walk's listing as read: with no call of the
// walk's own (no resolution, no statx, no poll, no close). Any other copy is taken only
// with the walk's fresh stamp (listing_reuse.h).
//
//   reader                                    walk (its listing of D)
//   ──────                                    ───────────────────────
//   t0  ReadMomentNow(): the waits' mark W,   t3  Freshness::Now(): polls the mount table
//       the mount generation seen G, the          when one is due, then the waits' mark W',
//       coarse clock T                            the generation G', the coarse clock T'
//   t1  resolve D, stamp it                       D's copy taken as read only when
//   t2  read D into the copy                        W: no wait in progress, and W' == W
//                                                   G' == G
//                                                   T' - T < kFreshFor
//                                                 else D is resolved afresh and its copy
//                                                 taken only with the fresh stamp
//
// What each condition carries:
//   waits       no question, About box or note was in progress at t0 or has begun since:
//               whatever the user did while asked (the one time a sweep waits) shows, as
//               the copy was read after the last answer. A change during a sweep that asks
//               nothing may or may not be in the copy: true of every finder that reads a
//               directory before it gets to it (README, "Copies taken as read").
//   mounts      no mount or unmount was seen between the last poll before t0 and the last
//               poll before t3. A take polls when kPollEveryMs have passed since the last
//               poll or kPollBatch takes were judged since, whichever comes first: a window
//               of at most a few ms or a batch of copies, and no poll per directory while
//               the walk takes copies faster than one per kPollEveryMs. A mount made after
//               the last poll before t3 (inside the poll window) is not seen by that take:
//               the copy stands as a listing made just before that mount, and every
//               action on an entry of it still resolves from the drive root when it
//               happens, where the kernel refuses the mount (RESOLVE_NO_XDEV, README S3):
//               nothing reaches the new mount.
//   age         T' - T < kFreshForMs: a copy never stands for a directory read longer ago
//               than that. The readers run at most ReadAhead::kWindow directories ahead;
//               on a warm tree the walk takes them within about 10 ms, so 100 ms passes
//               those with room to spare under load, while on a slow or cold disk, where
//               copies wait longer, the walk's own stamp check costs little beside the
//               disk's reads. The coarse clock ticks every few ms: a bound of 100 ms is
//               at most a tick longer.
//   read-ahead  the copy was read by the read-ahead running now: never one of an earlier
//               root listing's.
// Freshness::Now and the seams: listing thread only; ReadMomentNow: any thread.
#pragma once

#include <cstdint>

#include "platform/fs/read/directory_stamp.h"

// The moment as a reader of the read-ahead `readAhead` (its serial) reads it, before it
// resolves a directory. Any thread.
ReadMoment ReadMomentNow(std::uint64_t readAhead);

// The walk's side: what a copy's moment is judged against at one take.
class Freshness {
 public:
  static constexpr std::int64_t  kFreshForMs = 100;  // a copy taken as read is younger
  static constexpr std::int64_t  kPollEveryMs = 2;   // a poll once this long has passed since the last ...
  static constexpr unsigned      kPollBatch = 64;    // ... or once this many takes were judged since

  // The waits' mark, the mount generation (after a poll when one is due) and the clock now,
  // within the read-ahead running now (`readAhead`, its serial; 0: none): a copy stands as
  // read only within the read-ahead, and so the root listing, that read it.
  static Freshness Now(std::uint64_t readAhead);

  // True when a copy read at `moment` may stand for the listing as read.
  bool Admits(const ReadMoment& moment) const;

 private:
  std::uint64_t m_userWaits = 0;  // the waits' mark now
  std::uint64_t m_mounts = 0;     // the generation after the last poll
  std::int64_t  m_nowMs = 0;      // the coarse clock now
  std::uint64_t m_readAhead = 0;  // the read-ahead running now
};

// The switches and counters of the speed cache, for tests (and the benchmark) alone: the
// product includes no testing.h. Listing thread only unless said; what a reader thread
// reads is atomic or set before the readers start.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/fs/cache/reader_pool_size.h"

// Turns reuse on (the default) or off; off, every listing reads its directory. Read by the
// readers too (atomic).
void EnableListingReuse(bool enabled);

// Listings served from a kept copy since the process started (tests, measurements).
std::uint64_t ReusedListings();

// Moves the clock that settled times are judged by `seconds` ahead, so that a fixture made a
// moment ago counts as settled (0 is the product's clock). Read by the readers too (atomic).
void ShiftReuseClock(std::int64_t seconds);

// `watcher` is called with the path ("a/b", "" for the root) and the walk key
// (read_ahead.h) of every directory a reader has opened, one call at a time, from the
// readers' threads; nullptr stops it. Set only while no read-ahead runs.
using ReadAheadWatcher = std::function<void(const std::string& relative, const std::string& key)>;
void WatchReadAhead(ReadAheadWatcher watcher);

// Turns read-ahead on (the default) or off for the drives listed from now on.
void EnableReadAhead(bool enabled);
// From now on, reader threads past the first `started` fail to start as when the system
// refuses a thread (std::system_error); with `memoryShort`, as when memory is short
// (std::bad_alloc). -1 lets every one start.
void FailReaderStarts(int started, bool memoryShort = false);
// Fixes the number of reader threads for the drives listed from now on; 0 (the default)
// lets each read-ahead size its pool by what the disk gives (reader_pool_size.h).
void SetReadAheadReaders(int count);
// Entries the read-ahead readers have read since the process started (tests), and the
// directories they opened from their parent's descriptor (README S9).
std::uint64_t EntriesReadByReaders();
std::uint64_t ReaderOpensFromAParent();
// The number of reader threads a read-ahead starts with.
int ReadAheadReaders();

// The judge of copies taken as read (fresh_copies.h). PollMountsBeforeNextTake: the next
// copy judged waits for a poll of the mount table first (a mount made before it is seen).
// HoldMountPolls(true): no poll runs until it is let go (a mount made now stays inside the
// poll window). AgeReaderCopies(ms): the walk's clock runs `ms` ahead, so copies count as
// that much older (0: the product's clock; below 0, younger: they stay fresh however
// slow the machine).
void PollMountsBeforeNextTake();
void HoldMountPolls(bool held);
void AgeReaderCopies(std::int64_t ms);

// The adaptive pool's steps (read_ahead.h, Pool size), each told from a reader's thread
// under the read-ahead's lock, one at a time: a reader parked (not wanted now), a parked
// reader unparked before the stop (wanted again), a period ended and was judged. Set only
// while no read-ahead runs; nullptr stops it.
enum class PoolStep { kParked, kUnparked, kPeriodEnded, kWaiting };  // kWaiting: for a push
using ReaderPoolWatcher = std::function<void(PoolStep step)>;
void WatchReaderPool(ReaderPoolWatcher watcher);
// Holds every reader before each directory it has taken to read, outside the read-ahead's
// lock, until released (false): a test lets the pool's readers all start and wait for work
// before the first read. Release before the read-ahead stops.
void HoldReaderReads(bool held);
// Puts `judge` in the pool size's place: at each period's end it is given the period's
// figures and the number of periods ended so far, and returns the readers wanted. nullptr:
// the product's judge. ShortenReaderPoolPeriods: periods of `length` directories (0: the
// product's). Both set only while no read-ahead runs.
using ReaderPoolJudge =
    std::function<int(const ReaderPoolPeriod::Figures& figures, int periodsEnded)>;
void JudgeReaderPoolWith(ReaderPoolJudge judge);
void ShortenReaderPoolPeriods(std::uint64_t length);

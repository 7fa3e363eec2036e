// Listing reuse: a directory's listing served from an earlier one, when the directory
// provably has not changed in between.
//
//   first listing of D     stamp D's checked handle with statx; copy every entry it yields
//   its FindClose          keep D's path text, the handle, the stamp and the copy (one D)
//   next FindFirstFileA    D resolved afresh as always; the copy is yielded only when
//   of the same path text  the new handle has the first one's mount id and inode and the
//                          same ctime and mtime; otherwise D is read from the disk again
//
// A read-ahead reader's listing of D (read_ahead.h) stands for the walk's first listing of
// D under exactly the same rule: stamped the same way before the reader read D, settled,
// and yielded only when the walk's own fresh handle of D has the very same stamp.
//
// Settled times. A first stamp counts only when D's ctime and mtime were at least
// kSettledMargin older than the coarse clock, read just before the stamp. A file system
// takes a change's time from the coarse clock and cuts it to its own granularity (at worst
// 2 s, FAT), so every change made after the stamp gets a time later than the stamp's and
// shows. A directory changed more recently is always read again.
// Nothing is reused from a listing that failed, was closed before its end, or whose copy
// passed ListingCopy::kLimit, nor when the times or the mount id cannot be read.
// Keeping and taking run on the thread that calls the listing services; ResolveStamped and
// the switches are read by the readers too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fs/listing_copy.h"
#include "platform/fs/unique_fd.h"

// What tells one state of one directory from any other.
struct DirectoryStamp {
  std::uint64_t mountId = 0;   // the mount the handle lies on
  std::uint64_t inode = 0;     // the directory's inode on that mount
  std::int64_t  ctimeSec = 0;  // change time, seconds
  std::uint32_t ctimeNsec = 0; // change time, nanoseconds
  std::int64_t  mtimeSec = 0;  // modification time, seconds
  std::uint32_t mtimeNsec = 0; // modification time, nanoseconds
};

// How much older than the coarse clock a directory's times must be for its copy to count.
inline constexpr std::int64_t kSettledMarginNs = 2'000'000'000 + 20'000'000;  // 2 s + ticks

// A directory resolved for a listing: its checked O_PATH handle and its stamp.
struct StampedDirectory {
  UniqueFd       handle;           // invalid when the directory cannot be listed
  DirectoryStamp stamp;            // valid when `stamped`
  bool           stamped = false;  // the stamp is whole
  bool           settled = false;  // ... and settled, and reuse is on: worth copying
};

// Resolves the directory `relative` below `rootFd` (DirectoryHandleBeneath) and stamps its
// handle, the coarse clock read first. Any thread.
StampedDirectory ResolveStamped(int rootFd, const std::string& relative);

// True while reuse is on. Any thread.
bool ListingReuseEnabled();

// Records that the listing of `dirText` ("C:\Work") was closed. With a settled stamp and a
// whole copy read to the end, keeps them with `dir`, its open handle, for the next listing.
// Replaces whatever was kept before.
void KeepClosedListing(std::string_view dirText, UniqueFd dir, const DirectoryStamp* stamp,
                       std::unique_ptr<ListingCopy> copy);

// Drops what is kept, so that its descriptor serves a listing or a change instead; true when
// a descriptor was closed.
bool ReleaseKeptListing();

// True when `dirText` is the path of the listing closed last (a walk's second pass).
bool IsLastClosedListing(std::string_view dirText);

// The kept copy when it may stand for a listing of `dirText` whose freshly resolved handle
// has the stamp `fresh` (nullptr: none could be read); nullptr otherwise. Drops everything
// kept either way.
std::unique_ptr<ListingCopy> TakeKeptListing(std::string_view dirText, const DirectoryStamp* fresh);

// True when two stamps tell the same state of the same directory.
bool SameStamp(const DirectoryStamp& a, const DirectoryStamp& b);

// Counts one listing served from a copy that was not kept here (a reader's).
void CountReusedListing();

// Turns reuse on (the default) or off; off, every listing reads its directory.
void EnableListingReuse(bool enabled);

// Listings served from a kept copy since the process started (tests, measurements).
std::uint64_t ReusedListings();

// Moves the clock that settled times are judged by `seconds` ahead, so that a fixture made a
// moment ago counts as settled (tests only; 0 is the product's clock).
void ShiftReuseClock(std::int64_t seconds);

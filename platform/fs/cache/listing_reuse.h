// Listing reuse: a directory's listing served from an earlier one, when the directory
// provably has not changed in between.
//
//   first listing of D     stamp D's checked handle with statx; copy the subdirectories
//                          it yields (the second pass descends into those alone)
//   its FindClose          keep D's path text, the handle, the stamp and the copy (one D)
//   very next listing,     the copy is yielded when no mount came or went since before
//   with the same text     the first listing's resolution and the kept handle's stamp, read
//                          again, is unchanged (README S8); else D is resolved afresh and
//                          the copy yielded only when the new handle has the first one's
//                          mount id and inode and the same ctime and mtime; otherwise D is
//                          read from the disk again
//   any other listing      forgets what is kept: a root's, another directory's, and the
//                          next sweep's first listing of D; a second pass is never kept
//
// A read-ahead reader's listing of D (read_ahead.h) stands for the walk's first listing of
// D under exactly the same rule: stamped the same way before the reader read D, settled,
// and yielded only when the walk's own fresh handle of D has the very same stamp.
//
// Only on a file system whose ctime moves on every change (reuse_file_systems.h): elsewhere
// (vfat, exfat, ntfs, FUSE) a changed directory with its mtime set back keeps its stamp, and
// nothing there is ever settled.
// Settled times. A first stamp counts only when D's ctime and mtime were at least
// kSettledMargin older than the coarse clock, read just before the stamp. A file system
// takes a change's time from the coarse clock and cuts it to its own granularity (at worst
// 2 s, FAT), so every change made after the stamp gets a time later than the stamp's and
// shows. A directory changed more recently is always read again. (platform/fs/README.md
// draws the timeline and says which check carries this: rows U1 to U5.)
// Nothing is reused from a listing that failed or was closed before its end, nor when the
// times or the mount id cannot be read; a reader's copy past ListingCopy::kLimit is not kept.
// Keeping and taking run on the thread that calls the listing services; ResolveStamped and
// the switches are read by the readers too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fs/base/unique_fd.h"
#include "platform/fs/read/directory_stamp.h"
#include "platform/fs/read/listing_copy.h"

// How much older than the coarse clock a directory's times must be for its copy to count.
inline constexpr std::int64_t kSettledMarginNs = 2'000'000'000 + 20'000'000;  // 2 s + ticks

// Resolves the directory `relative` below `rootFd` (DirectoryHandleBeneath) and stamps its
// handle, the coarse clock read first. `reusable`: the drive's file system tells every change
// by ctime (ListingsReusableOn); without it nothing is settled. Any thread.
StampedDirectory ResolveStamped(int rootFd, const std::string& relative, bool reusable);

// The same, with the directory opened for reading (OpenDirectoryToRead) in `handle`: what a
// read-ahead reader reads. Any thread.
StampedDirectory OpenStampedToRead(int rootFd, const std::string& relative, bool reusable);

// True while reuse is on. Any thread.
bool ListingReuseEnabled();

// Records that the listing of `dirText` ("C:\Work") was closed. With a settled stamp and a
// whole copy of its subdirectories read to the end, keeps them with `dir`, its open handle,
// and `mountGeneration`, the mount table's generation read before `dir` was resolved, for
// the next listing. Replaces whatever was kept before.
// A listing that yielded a reader's copy taken as read has no handle (`dir` invalid) and
// that copy's `moment`: its second listing is served as read while the moment is fresh
// (fresh_copies.h), else only with a fresh handle of the same stamp.
void KeepClosedListing(std::string_view dirText, UniqueFd dir, const DirectoryStamp* stamp,
                       std::uint64_t mountGeneration, const ReadMoment& moment,
                       std::unique_ptr<ListingCopy> copy);

// What the walk's second listing of a directory is served from without resolving it again.
struct KeptSecondListing {
  UniqueFd                     handle;           // the first listing's handle; invalid: none
  DirectoryStamp               stamp;            // its settled stamp, read again just now
  std::uint64_t                mountGeneration = 0;  // as kept
  ReadMoment                   moment;           // as kept (no handle: a copy taken as read)
  std::unique_ptr<ListingCopy> copy;             // its subdirectories, in listing order
};

// The kept listing of `dirText` when the mount table has not changed since before its
// resolution and its handle's stamp, read again now, is still the settled one it was read
// with (README S8); kept without a handle, when its moment is still fresh (fresh_copies.h),
// with no call at all; an empty answer otherwise, and what is kept stays for
// TakeKeptListing.
KeptSecondListing TakeUnchangedKeptListing(std::string_view dirText);

// Closes the kept listing's descriptor and drops its copy, so that the descriptor serves a
// listing or a change instead; true when a descriptor was closed. The path text stays, so
// the next listing is still known for the second pass it is.
bool CloseKeptListing();

// A listing of `dirText` ("C:\Work", "C:" for a drive's root) is opening. True when it is the
// second pass of the listing closed last (the very next listing, with the same text): only
// it may be served from what is kept. Any other listing's open forgets what is kept.
bool ForgetKeptListingUnlessSecondPass(std::string_view dirText);

// Forgets what is kept: a drive's root listing is opening, or the listing opening cannot
// be named as a directory below a root.
void ForgetKeptListing();

// The kept copy when it may stand for a listing of `dirText` whose freshly resolved handle
// has the stamp `fresh` (nullptr: none could be read); nullptr otherwise. Drops everything
// kept either way.
std::unique_ptr<ListingCopy> TakeKeptListing(std::string_view dirText, const DirectoryStamp* fresh);

// True when two stamps tell the same state of the same directory.
bool SameStamp(const DirectoryStamp& a, const DirectoryStamp& b);

// Counts one listing served from a copy that was not kept here (a reader's).
void CountReusedListing();

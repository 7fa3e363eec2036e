// The listings' one door to the speed cache (platform/fs/cache): everything the listing
// services ask of listing reuse and read-ahead goes through these calls, so the cache can
// be left out of a build (TOLVANE_FS_CACHE=OFF) by serving this door with
// listing_cache_off.cpp, where nothing is ever kept, reused or read ahead and every
// listing reads its directory. Listing thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fs/base/unique_fd.h"
#include "platform/fs/read/directory_stamp.h"
#include "platform/fs/read/listing_copy.h"

// The directory `relative` below `rootFd`, resolved beneath the root as every listing's
// directory is; stamped (and judged settled, with the mount table's generation read before
// the resolution) only with the cache. `reusable`: the drive's
// file system tells every change of a directory by its ctime (ListingsReusableOn).
StampedDirectory ResolveListedDirectory(int rootFd, const std::string& relative, bool reusable);

// The walk opens a listing of `dirText` ("C:\Work"; "C:" with `atRoot`). True when it is the
// second pass of the directory whose first listing closed last (engine/walk_tree.h), the
// one listing that may be served from what was kept; any other listing's open forgets it
// (cache/listing_reuse.h). A first listing below a root moves the read-ahead's window one
// directory on; the second pass (cache/read_ahead.h) does not. Always false without the cache.
bool NoteListingOpened(std::string_view dirText, bool atRoot);

// A copy that may stand for the listing of `dirText` (drive `letter`, path `relative`
// below its root), whose fresh handle has `stamp` (nullptr: none could be read); nullptr
// when the directory is to be read. Forgets the kept listing either way.
std::unique_ptr<ListingCopy> ReusableCopy(std::string_view dirText, char letter,
                                             const std::string& relative,
                                             const DirectoryStamp* stamp);

// A reader's copy of `relative` of drive `letter` that stands for the walk's listing as
// read, with no call of the walk's own (cache/fresh_copies.h): true with the copy, its
// stamp and its moment; false when the directory is to be resolved.
bool TakeCopyAsRead(char letter, const std::string& relative, std::unique_ptr<ListingCopy>* copy,
                    DirectoryStamp* stamp, ReadMoment* moment);

// The listing of `dirText` closed (cache/listing_reuse.h: KeepClosedListing); `moment`: of
// a copy taken as read (`dir` then invalid).
void KeepListing(std::string_view dirText, UniqueFd dir, const DirectoryStamp* stamp,
                 std::uint64_t mountGeneration, const ReadMoment& moment,
                 std::unique_ptr<ListingCopy> copy);

// The walk's second listing of `dirText`, served from its first without resolving it again
// (cache/listing_reuse.h: TakeUnchangedKeptListing): false when it must be resolved afresh.
// `handle` may come back invalid: the first was a copy taken as read (`moment`).
bool TakeSecondListing(std::string_view dirText, UniqueFd* handle, DirectoryStamp* stamp,
                       std::uint64_t* mountGeneration, ReadMoment* moment,
                       std::unique_ptr<ListingCopy>* copy);

// Closes the kept listing's descriptor, so that it serves a listing or a change instead;
// true when a descriptor was closed (never without the cache). Served by listing reuse
// itself (cache/listing_reuse.h), or by listing_cache_off.cpp.
bool CloseKeptListing();

// What a drive's root listing holds while it is open: the drive's read-ahead.
class ListingCacheHold {
 public:
  virtual ~ListingCacheHold() = default;
};

// The read-ahead of drive `letter`, whose open root is `rootFd`, when it is on and none is
// running; nullptr otherwise (and always without the cache).
std::unique_ptr<ListingCacheHold> HoldDriveReadAhead(int rootFd, char letter);

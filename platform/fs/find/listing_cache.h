// The listings' one door to the speed cache (platform/fs/cache): everything the listing
// services ask of listing reuse and read-ahead goes through these calls, so the cache can
// be left out of a build (TOLVANE_FS_CACHE=OFF) by serving this door with
// listing_cache_off.cpp, where nothing is ever kept, reused or read ahead and every
// listing reads its directory. Listing thread only.
//
// One call for each event of a listing:
//
//   listing of D opens     TakeCopyOrResolve(D)   a copy to yield, or D resolved to read
//   root listing opens     ForgetKeptListing()    a root's listing is no second pass
//   root's first entry     HoldDriveReadAhead()   the drive's readers, while it is open
//   listing of D closes    KeepClosedListing(D)   kept for D's second pass
//   out of descriptors     CloseKeptListing()     the kept listing's descriptor given up
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/fs/base/unique_fd.h"
#include "platform/fs/read/directory_stamp.h"
#include "platform/fs/read/listing_copy.h"

// What a listing below a drive root is served from: a copy to yield, or its directory,
// resolved afresh from the root, to read.
struct ListingSource {
  bool                         secondPass = false;  // the very next listing after its first
                                                    // closed (engine/walk_tree.h)
  std::unique_ptr<ListingCopy> copy;       // entries to yield; null: read the directory
  UniqueFd                     handle;     // the directory's checked O_PATH handle; invalid
                                           // with a copy taken as read, and (no copy
                                           // either) when it cannot be listed
  DirectoryStamp               stamp;      // the copy's stamp, or the handle's when settled
  bool                         settled = false;  // no copy: the stamp is settled, so the
                                                 // subdirectories read are copied to be kept
  std::uint64_t                mountGeneration = 0;  // the mount table's, read before the
                                                     // directory was resolved
  ReadMoment                   moment;     // of a copy taken as read (cache/fresh_copies.h)
};

// The walk opens the listing of `dirText` ("C:\Work"). When it is the second pass of the
// directory whose first listing closed last, it is served from that kept listing while
// the directory and the mounts are unchanged (cache/listing_reuse.h, README S8); any other
// listing's open forgets the kept listing, and a first listing moves the read-ahead one
// directory on (which may start readers: cache/read_ahead.h). Then a reader's copy, taken
// as read while fresh (cache/fresh_copies.h); else the directory is resolved afresh from
// the root (making room when out of descriptors) and a copy, the kept one or a reader's,
// is taken only with the fresh handle's stamp. Without the cache: always resolved.
ListingSource TakeCopyOrResolve(std::string_view dirText);

// A drive's root listing opens: it is no directory's second pass, so the kept listing is
// forgotten. Served by listing reuse itself (cache/listing_reuse.h), or by
// listing_cache_off.cpp.
void ForgetKeptListing();

// The listing of `dirText` closed: with a settled `stamp` and a whole copy of its
// subdirectories read to its end, they are kept with `dir` (its handle; invalid for a copy
// taken as read at `moment`) and `mountGeneration` for its second pass; anything kept
// before is replaced. Served by listing reuse itself (cache/listing_reuse.h), or by
// listing_cache_off.cpp.
void KeepClosedListing(std::string_view dirText, UniqueFd dir, const DirectoryStamp* stamp,
                       std::uint64_t mountGeneration, const ReadMoment& moment,
                       std::unique_ptr<ListingCopy> copy);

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

// A directory's stamp: what tells one state of one directory from any other, and the
// checked handle it was read from. Listing reuse (cache/listing_reuse.h) takes and compares
// stamps; a listing carries its directory's.
#pragma once

#include <cstdint>

#include "platform/fs/base/unique_fd.h"

// What tells one state of one directory from any other.
struct DirectoryStamp {
  std::uint64_t mountId = 0;   // the mount the handle lies on
  std::uint64_t inode = 0;     // the directory's inode on that mount
  std::int64_t  ctimeSec = 0;  // change time, seconds
  std::uint32_t ctimeNsec = 0; // change time, nanoseconds
  std::int64_t  mtimeSec = 0;  // modification time, seconds
  std::uint32_t mtimeNsec = 0; // modification time, nanoseconds
};

// The moment a reader resolved a directory, as the cache judges whether its copy may be
// taken as read, with no call of the walk's own (cache/fresh_copies.h).
struct ReadMoment {
  std::uint64_t userWaits = 0;  // the waits' mark (base/user_waits.h), read first
  std::uint64_t mounts = 0;     // the mount table's generation seen then (0: none)
  std::int64_t  atMs = -1;      // the coarse monotonic clock, milliseconds; < 0: no moment
  std::uint64_t readAhead = 0;  // the read-ahead whose reader read it (its serial; 0: none)
};

// A directory resolved for a listing: its checked O_PATH handle and its stamp.
struct StampedDirectory {
  UniqueFd       handle;           // invalid when the directory cannot be listed
  DirectoryStamp stamp;            // valid when `stamped`
  bool           stamped = false;  // the stamp is whole
  bool           settled = false;  // ... and settled, and reuse is on: worth copying
  std::uint64_t  mountGeneration = 0;  // the mount table's, read before the resolution
                                       // (resolve/mount_watch.h; 0: none, by the listings only)
};

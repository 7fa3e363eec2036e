// The listings' door to the speed cache in a build without it: nothing is kept, reused or
// read ahead, and every listing reads its directory.
#include "platform/fs/find/listing_cache.h"

#include <sys/stat.h>

#include "platform/fs/base/descriptor_room.h"
#include "platform/fs/drives/drive_path.h"
#include "platform/fs/resolve/active_drives.h"
#include "platform/fs/resolve/safe_resolve.h"

ListingSource TakeCopyOrResolve(std::string_view dirText) {
  ListingSource source;
  DrivePath dir;
  if (!ParseDrivePath(dirText, &dir) || dir.relative.empty()) return source;
  // out of descriptors, a holder gives one up and the directory is resolved again
  AttemptMakingRoom([&] {
    struct statx stx;
    source.handle = DirectoryHandleBeneath(DriveRootFd(dir.letter), dir.relative, STATX_TYPE, &stx);
    return source.handle.Valid();
  });
  return source;
}

void ForgetKeptListing() {}

void KeepClosedListing(std::string_view, UniqueFd, const DirectoryStamp*, std::uint64_t,
                       const ReadMoment&, std::unique_ptr<ListingCopy>) {}

bool CloseKeptListing() { return false; }

std::unique_ptr<ListingCacheHold> HoldDriveReadAhead(int, char) { return nullptr; }

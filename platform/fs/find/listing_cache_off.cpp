// The listings' door to the speed cache in a build without it: nothing is kept, reused or
// read ahead, and every listing reads its directory.
#include "platform/fs/find/listing_cache.h"

#include <sys/stat.h>

#include "platform/fs/resolve/safe_resolve.h"

StampedDirectory ResolveListedDirectory(int rootFd, const std::string& relative, bool) {
  StampedDirectory dir;
  struct statx stx;
  dir.handle = DirectoryHandleBeneath(rootFd, relative, STATX_TYPE, &stx);
  return dir;
}

bool NoteListingOpened(std::string_view, bool) { return false; }

std::unique_ptr<ListingCopy> ReusableCopy(std::string_view, char, const std::string&,
                                             const DirectoryStamp*) {
  return nullptr;
}

bool TakeCopyAsRead(char, const std::string&, std::unique_ptr<ListingCopy>*, DirectoryStamp*,
                    ReadMoment*) {
  return false;
}

void KeepListing(std::string_view, UniqueFd, const DirectoryStamp*, std::uint64_t,
                 const ReadMoment&, std::unique_ptr<ListingCopy>) {}

bool TakeSecondListing(std::string_view, UniqueFd*, DirectoryStamp*, std::uint64_t*, ReadMoment*,
                       std::unique_ptr<ListingCopy>*) {
  return false;
}

bool CloseKeptListing() { return false; }

std::unique_ptr<ListingCacheHold> HoldDriveReadAhead(int, char) { return nullptr; }

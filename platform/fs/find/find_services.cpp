// Listings: FindFirstFileA, FindNextFileA, FindClose and the on-demand size lookup.
#include <fcntl.h>
#include <cerrno>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/fs/base/descriptor_room.h"
#include "platform/fs/base/file_services.h"
#include "platform/fs/drives/drive_path.h"
#include "platform/fs/find/directory_listing.h"
#include "platform/fs/find/listing_cache.h"
#include "platform/fs/find/testing.h"
#include "platform/fs/read/directory_reader.h"
#include "platform/fs/resolve/active_drives.h"
#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/safe_resolve.h"

namespace {

std::function<void(const char*)> g_listingWatcher;  // tests: every pattern asked for

// The directory part of a listing pattern ("C:\Work" of "C:\Work\*.*"); empty when the
// pattern is not a directory followed by "\*.*" or "\*".
std::string_view PatternDirectory(std::string_view pattern) {
  for (std::string_view suffix : {std::string_view(kEveryEntryPattern), std::string_view("\\*")}) {
    if (pattern.size() > suffix.size() &&
        pattern.compare(pattern.size() - suffix.size(), suffix.size(), suffix) == 0)
      return pattern.substr(0, pattern.size() - suffix.size());
  }
  return {};
}

// The listing of a directory below a root: a copy when the directory has provably not
// changed since it was read, else read from the disk (copied when settled). One call into
// the cache (TakeCopyOrResolve), which resolves the directory when no copy stands as read.
std::unique_ptr<DirectoryListing> OpenListing(std::string_view dirText) {
  ListingSource source = TakeCopyOrResolve(dirText);
  std::unique_ptr<DirectoryListing> listing;
  if (source.copy) {
    listing = std::make_unique<DirectoryListing>(std::move(source.handle), dirText,
                                                 std::move(source.copy), source.stamp,
                                                 source.mountGeneration, source.moment);
  } else {
    if (!source.handle.Valid()) return nullptr;
    // out of descriptors, the speed cache's and the oldest listings' give way
    UniqueFd readable;
    AttemptMakingRoom([&] {
      readable = OpenForReading(source.handle.Get());
      return readable.Valid();
    });
    if (!readable.Valid()) return nullptr;
    listing = std::make_unique<DirectoryListing>(std::move(readable), dirText, false,
                                                 source.settled ? &source.stamp : nullptr,
                                                 source.mountGeneration);
  }
  if (source.secondPass) listing->MarkSecondPass();
  return listing;
}

// The listing of a drive's root ("C:"), never kept nor reused; out of descriptors, the
// speed cache's and the oldest listings' give way.
std::unique_ptr<DirectoryListing> OpenRootListing(std::string_view dirText, char* letter) {
  ForgetKeptListing();  // no directory's second pass
  DrivePath dir;
  const std::string rootText = std::string(dirText) + "\\";
  if (!ParseDrivePath(rootText, &dir)) return nullptr;
  *letter = dir.letter;
  UniqueFd fd;
  AttemptMakingRoom([&] {
    fd = OpenDirectoryBeneath(DriveRootFd(dir.letter), dir.relative);
    return fd.Valid();
  });
  if (!fd.Valid()) return nullptr;
  return std::make_unique<DirectoryListing>(std::move(fd), dirText, true, nullptr);
}

// The size of the entry `name` of the open listing `id` (0 for a directory); false when it
// cannot be read, with errno as the failing call left it.
bool SizeOfListedEntry(int id, const char* name, std::uint64_t* size) {
  const DirectoryListing* listing = DirectoryListing::FindOpen(id);
  if (!listing) return false;
  // the listed directory: its handle, or (a copy taken as read, or a listing that gave up
  // its descriptor, holds none) resolved afresh from the root now
  UniqueFd resolved;
  int dirFd = listing->DirFd();
  if (dirFd < 0) {
    DrivePath dir;
    if (!ParseDrivePath(listing->DirText(), &dir) || dir.relative.empty()) return false;
    resolved = OpenBeneath(DriveRootFd(dir.letter), dir.relative, O_PATH | O_DIRECTORY);
    dirFd = resolved.Get();
    if (dirFd < 0) return false;
  }
  // the entry's own handle, on the listed directory's mount, before anything is stat'ed
  std::uint64_t dirMount = 0;
  if (!MountIdOf(dirFd, &dirMount)) return false;
  EntryKind kind = EntryKind::Unreachable;
  const UniqueFd entry = EntryHandle(dirFd, name, dirMount, &kind);
  if (kind != EntryKind::Directory && kind != EntryKind::NonDirectory) return false;
  struct stat st;
  if (!StatEntry(entry.Get(), kind, &st)) return false;
  *size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
  return true;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  if (!pattern || !data) return INVALID_HANDLE_VALUE;
  if (g_listingWatcher) g_listingWatcher(pattern);
  data->listingId = -1;
  const std::size_t length = ::strnlen(pattern, MAX_PATH);
  if (length >= static_cast<std::size_t>(MAX_PATH)) return INVALID_HANDLE_VALUE;
  const std::string_view dirText = PatternDirectory(std::string_view(pattern, length));
  if (dirText.empty()) return INVALID_HANDLE_VALUE;
  const bool atRoot = dirText.size() == 2;

  // the listing
  char letter = 0;
  std::unique_ptr<DirectoryListing> listing =
      atRoot ? OpenRootListing(dirText, &letter) : OpenListing(dirText);
  if (!listing) return INVALID_HANDLE_VALUE;
  if (!listing->Next(data)) {
    data->listingId = -1;
    return INVALID_HANDLE_VALUE;
  }

  // a drive's root listing holds the drive's read-ahead while it is open
  if (atRoot) listing->HoldCache(HoldDriveReadAhead(DriveRootFd(letter), letter));
  return RegisterHandle(std::move(listing));
}

void WatchListings(std::function<void(const char*)> watcher) {
  g_listingWatcher = std::move(watcher);
}

BOOL FindNextFileA(HANDLE listing, WIN32_FIND_DATAA* data) {
  auto* open = static_cast<DirectoryListing*>(LookupHandle(listing, HandleKind::Listing));
  if (!open || !data) return FALSE;
  return open->Next(data) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE listing) { return ReleaseHandle(listing, HandleKind::Listing) ? TRUE : FALSE; }

BOOL LoadFindDataSize(WIN32_FIND_DATAA* data) {
  if (!data) return FALSE;
  data->nFileSizeHigh = 0;
  data->nFileSizeLow = 0;
  if (!DirectoryListing::FindOpen(data->listingId)) return FALSE;
  if (::strnlen(data->cFileName, MAX_PATH) >= static_cast<std::size_t>(MAX_PATH)) return FALSE;
  // out of descriptors, the speed cache's and the oldest listings' give way (this one's too:
  // its directory is then resolved afresh)
  std::uint64_t size = 0;
  if (!AttemptMakingRoom([&] { return SizeOfListedEntry(data->listingId, data->cFileName, &size); }))
    return FALSE;
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  return TRUE;
}

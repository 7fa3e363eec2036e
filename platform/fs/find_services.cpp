// Listings: FindFirstFileA, FindNextFileA, FindClose and the on-demand size lookup.
#include <fcntl.h>
#include <cerrno>
#include <sys/stat.h>

#include <cstring>
#include <string_view>

#include "platform/fs/active_drives.h"
#include "platform/fs/directory_listing.h"
#include "platform/fs/directory_reader.h"
#include "platform/fs/drive_path.h"
#include "platform/fs/file_services.h"
#include "platform/fs/listing_reuse.h"
#include "platform/fs/mount_id.h"
#include "platform/fs/read_ahead.h"
#include "platform/fs/safe_resolve.h"

namespace {

// The directory part of a listing pattern ("C:\Work" of "C:\Work\*.*"); empty when the
// pattern is not a directory followed by "\*.*" or "\*".
std::string_view PatternDirectory(std::string_view pattern) {
  for (std::string_view suffix : {std::string_view("\\*.*"), std::string_view("\\*")}) {
    if (pattern.size() > suffix.size() &&
        pattern.compare(pattern.size() - suffix.size(), suffix.size(), suffix) == 0)
      return pattern.substr(0, pattern.size() - suffix.size());
  }
  return {};
}

// The directory a pattern below a drive root lists ("C:\Work"), resolved afresh from the
// root and stamped; its drive letter and relative path in `dir`.
StampedDirectory ResolvePatternDirectory(std::string_view dirText, DrivePath* dir) {
  if (!ParseDrivePath(dirText, dir) || dir->relative.empty()) return StampedDirectory{};
  return ResolveStamped(DriveRootFd(dir->letter), dir->relative);
}

// A copy that may stand for the listing of `dir`, whose fresh handle has `stamp`: the one
// kept when this same path's listing closed last (a walk's second pass), else a reader's
// (its first pass); nullptr when neither may.
std::unique_ptr<ListingCopy> TakeCopy(std::string_view dirText, const DrivePath& dir,
                                      const DirectoryStamp* stamp) {
  std::unique_ptr<ListingCopy> copy = TakeKeptListing(dirText, stamp);
  if (copy || !stamp || !ListingReuseEnabled() || !ReadAhead::Active()) return copy;
  copy = ReadAhead::Active()->TakeCopy(dir.letter, dir.relative, *stamp);
  if (copy) CountReusedListing();
  return copy;
}

// The listing of a directory below a root: a copy when the directory has provably not
// changed since it was read, else read from the disk (copied when settled).
std::unique_ptr<DirectoryListing> OpenListing(std::string_view dirText) {
  DrivePath dir;
  StampedDirectory resolved = ResolvePatternDirectory(dirText, &dir);
  if (!resolved.handle.Valid()) {
    TakeKeptListing(dirText, nullptr);
    return nullptr;
  }
  std::unique_ptr<ListingCopy> copy =
      TakeCopy(dirText, dir, resolved.stamped ? &resolved.stamp : nullptr);
  if (copy)
    return std::make_unique<DirectoryListing>(std::move(resolved.handle), dirText, std::move(copy),
                                              resolved.stamp);
  UniqueFd readable = OpenForReading(resolved.handle.Get());
  if (!readable.Valid()) return nullptr;
  return std::make_unique<DirectoryListing>(std::move(readable), dirText, false,
                                            resolved.settled ? &resolved.stamp : nullptr);
}

// The listing of a drive's root ("C:"), never kept nor reused.
std::unique_ptr<DirectoryListing> OpenRootListing(std::string_view dirText, char* letter) {
  DrivePath dir;
  const std::string rootText = std::string(dirText) + "\\";
  if (!ParseDrivePath(rootText, &dir)) return nullptr;
  *letter = dir.letter;
  UniqueFd fd = OpenDirectoryBeneath(DriveRootFd(dir.letter), dir.relative);
  if (!fd.Valid()) return nullptr;
  return std::make_unique<DirectoryListing>(std::move(fd), dirText, true, nullptr);
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  if (!pattern || !data) return INVALID_HANDLE_VALUE;
  data->listingId = -1;
  const std::size_t length = ::strnlen(pattern, MAX_PATH);
  if (length >= static_cast<std::size_t>(MAX_PATH)) return INVALID_HANDLE_VALUE;
  const std::string_view dirText = PatternDirectory(std::string_view(pattern, length));
  if (dirText.empty()) return INVALID_HANDLE_VALUE;
  const bool atRoot = dirText.size() == 2;

  // a first listing brings the walk one directory on: the readers may go one further
  if (!atRoot && !IsLastClosedListing(dirText) && ReadAhead::Active())
    ReadAhead::Active()->Reached();

  // the listing; out of descriptors, the speed cache's and the oldest listings' give way
  char letter = 0;
  std::unique_ptr<DirectoryListing> listing;
  do {
    listing = atRoot ? OpenRootListing(dirText, &letter) : OpenListing(dirText);
  } while (!listing && errno == EMFILE && DirectoryListing::MakeRoomForDescriptor());
  if (!listing) return INVALID_HANDLE_VALUE;
  if (!listing->Next(data)) {
    data->listingId = -1;
    return INVALID_HANDLE_VALUE;
  }

  // a drive's root listing holds the drive's read-ahead while it is open
  if (atRoot && ReadAheadEnabled() && !ReadAhead::Active())
    listing->HoldReadAhead(ReadAhead::Start(DriveRootFd(letter), letter));
  return RegisterHandle(std::move(listing));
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
  const DirectoryListing* listing = DirectoryListing::FindOpen(data->listingId);
  if (!listing) return FALSE;
  if (::strnlen(data->cFileName, MAX_PATH) >= static_cast<std::size_t>(MAX_PATH)) return FALSE;
  // the entry's own handle, on the listed directory's mount, before anything is stat'ed
  std::uint64_t dirMount = 0;
  if (!MountIdOf(listing->DirFd(), &dirMount)) return FALSE;
  EntryKind kind = EntryKind::Unreachable;
  const UniqueFd entry = EntryHandle(listing->DirFd(), data->cFileName, dirMount, &kind);
  if (kind != EntryKind::Directory && kind != EntryKind::NonDirectory) return FALSE;
  struct stat st;
  if (::fstat(entry.Get(), &st) != 0) return FALSE;
  const std::uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  return TRUE;
}

// Listings: FindFirstFileA, FindNextFileA, FindClose and the on-demand size lookup.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <string_view>

#include "platform/fs/active_drives.h"
#include "platform/fs/directory_listing.h"
#include "platform/fs/directory_reader.h"
#include "platform/fs/drive_path.h"
#include "platform/fs/file_services.h"
#include "platform/fs/listing_reuse.h"
#include "platform/fs/read_ahead.h"
#include "platform/fs/mount_id.h"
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

// Opens the directory a pattern lists, resolved afresh from its drive's root.
UniqueFd OpenPatternDirectory(std::string_view dirText, bool atRoot, char* letter) {
  DrivePath dir;
  const std::string rootText = std::string(dirText) + "\\";
  if (!ParseDrivePath(atRoot ? std::string_view(rootText) : dirText, &dir)) return UniqueFd();
  if (!atRoot && dir.relative.empty()) return UniqueFd();  // "C:\\*.*": an empty component
  *letter = dir.letter;
  return OpenDirectoryBeneath(DriveRootFd(dir.letter), dir.relative);
}

// The listing of a directory below a root: its kept copy when the directory has provably not
// changed since its last listing closed, else read from the disk (copied when settled).
std::unique_ptr<DirectoryListing> OpenListing(UniqueFd dir, std::string_view dirText) {
  std::unique_ptr<ListingCopy> copy = TakeKeptListing(dirText, dir.Get());
  if (copy) return std::make_unique<DirectoryListing>(std::move(dir), dirText, std::move(copy));
  DirectoryStamp stamp;
  const bool settled = StampSettledDirectory(dir.Get(), &stamp);
  return std::make_unique<DirectoryListing>(std::move(dir), dirText, false,
                                            settled ? &stamp : nullptr);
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

  char letter = 0;
  UniqueFd dir = OpenPatternDirectory(dirText, atRoot, &letter);
  if (!dir.Valid()) {
    TakeKeptListing(dirText, -1);
    return INVALID_HANDLE_VALUE;
  }
  std::unique_ptr<DirectoryListing> listing =
      atRoot ? std::make_unique<DirectoryListing>(std::move(dir), dirText, true, nullptr)
             : OpenListing(std::move(dir), dirText);
  if (!listing->Next(data)) {
    data->listingId = -1;
    return INVALID_HANDLE_VALUE;
  }

  // a drive's root listing holds the drive's read-ahead while it is open
  if (atRoot && ReadAheadEnabled() && !ReadAhead::Active())
    listing->HoldReadAhead(std::make_unique<ReadAhead>(DriveRootFd(letter)));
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

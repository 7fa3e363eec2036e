// Listings: FindFirstFileA, FindNextFileA, FindClose and the on-demand size lookup.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <string_view>

#include "platform/fs/active_drives.h"
#include "platform/fs/directory_listing.h"
#include "platform/fs/drive_path.h"
#include "platform/fs/file_services.h"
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

// Opens the directory a pattern lists; `atRoot` tells whether it is a drive root.
UniqueFd OpenPatternDirectory(std::string_view dirText, bool* atRoot) {
  DrivePath dir;
  *atRoot = dirText.size() == 2;
  const std::string rootText = std::string(dirText) + "\\";
  if (!ParseDrivePath(*atRoot ? std::string_view(rootText) : dirText, &dir)) return UniqueFd();
  if (!*atRoot && dir.relative.empty()) return UniqueFd();  // "C:\\*.*": an empty component
  return OpenBeneath(DriveRootFd(dir.letter), dir.relative, O_RDONLY | O_DIRECTORY);
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  if (!pattern || !data) return INVALID_HANDLE_VALUE;
  data->listingFd = -1;
  const std::size_t length = ::strnlen(pattern, MAX_PATH);
  if (length >= static_cast<std::size_t>(MAX_PATH)) return INVALID_HANDLE_VALUE;
  const std::string_view dirText = PatternDirectory(std::string_view(pattern, length));
  if (dirText.empty()) return INVALID_HANDLE_VALUE;

  bool atRoot = false;
  UniqueFd dir = OpenPatternDirectory(dirText, &atRoot);
  if (!dir.Valid()) return INVALID_HANDLE_VALUE;
  auto listing = std::make_unique<DirectoryListing>(std::move(dir), dirText.size(), atRoot);
  if (!listing->Next(data)) {
    data->listingFd = -1;
    return INVALID_HANDLE_VALUE;
  }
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
  const DirectoryListing* listing = DirectoryListing::FindOpen(data->listingFd);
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

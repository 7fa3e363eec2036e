// Changes: DeleteFileA and RemoveDirectoryA, each one unlinkat on the safely opened parent.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/base/file_services.h"
#include "platform/fs/change/change_observer.h"
#include "platform/fs/resolve/parent_directory.h"

namespace {

// FALSE with the reason kept as the last error: the unlink's own, or, when the parent
// cannot be reached, the resolution's (no such entry when it names none).
BOOL Failed(int error) {
  SetLastError(DWORD(error != 0 ? error : ENOENT));
  return FALSE;
}

BOOL UnlinkEntry(LPCSTR path, int flags) {
  errno = 0;
  const ParentAndName entry = OpenParent(path);
  if (!entry.parent.Valid()) return Failed(errno);
  if (::unlinkat(entry.parent.Get(), entry.name.c_str(), flags) != 0) return Failed(errno);
  return TRUE;
}

}  // namespace

BOOL DeleteFileA(LPCSTR path) {
  ReportChange(FileChange::kDelete, path);
  return UnlinkEntry(path, 0);
}

BOOL RemoveDirectoryA(LPCSTR path) {
  ReportChange(FileChange::kRemoveDirectory, path);
  return UnlinkEntry(path, AT_REMOVEDIR);
}

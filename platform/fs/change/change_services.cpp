// Changes: DeleteFileA and RemoveDirectoryA, each one unlinkat on the safely opened parent.
#include <fcntl.h>
#include <unistd.h>

#include "platform/fs/base/file_services.h"
#include "platform/fs/change/change_observer.h"
#include "platform/fs/resolve/parent_directory.h"

namespace {

BOOL UnlinkEntry(LPCSTR path, int flags) {
  const ParentAndName entry = OpenParent(path);
  if (!entry.parent.Valid()) return FALSE;
  return ::unlinkat(entry.parent.Get(), entry.name.c_str(), flags) == 0 ? TRUE : FALSE;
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

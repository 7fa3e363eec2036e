// Files: CreateFileA (create-always of a regular file), SetFilePointer and CloseHandle.
#include <fcntl.h>
#include <cerrno>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/base/file_services.h"
#include "platform/fs/base/handle_registry.h"
#include "platform/fs/base/unique_fd.h"
#include "platform/fs/change/change_observer.h"
#include "platform/fs/change/delete_permission.h"
#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/parent_directory.h"
#include "platform/fs/resolve/safe_resolve.h"

namespace {

// The object behind a file handle: the open regular file.
class FileHandle : public HandleObject {
 public:
  explicit FileHandle(UniqueFd fd) : HandleObject(HandleKind::File), m_fd(std::move(fd)) {}
  int Fd() const { return m_fd.Get(); }

 private:
  UniqueFd m_fd;  // the file, open for writing
};

// The checked O_PATH handle of the existing entry `name` of `parent` (on mount
// `parentMount`) when emptying it loses nothing that stays: it is a regular file on the
// parent's own mount with no other link, and its name can be deleted afterwards. Its status
// goes to `st`. Asked through the handle, so a mount over the entry is never opened or stat'ed.
UniqueFd MayEmpty(int parent, std::uint64_t parentMount, const std::string& name, struct stat* st) {
  EntryKind kind = EntryKind::Unreachable;
  UniqueFd entry = EntryHandle(parent, name.c_str(), parentMount, &kind);
  if (kind != EntryKind::NonDirectory || !StatEntry(entry.Get(), kind, st)) return UniqueFd();
  // README S5: a second link would keep what emptying destroys
  if (!S_ISREG(st->st_mode) || st->st_nlink != 1) return UniqueFd();
  struct stat dir;
  if (::fstat(parent, &dir) != 0 || !MayDeleteEntry(parent, dir, *st)) return UniqueFd();
  return entry;
}

// Opens the file the checked handle `entry` holds, with `flags`, through the handle itself
// (its /proc/thread-self/fd link names that very file, not a path): no name is looked up,
// so nothing mounted over the name since the check receives the open.
UniqueFd ReopenChecked(int entry, int flags) {
  const std::string self = "/proc/thread-self/fd/" + std::to_string(entry);
  return UniqueFd(::open(self.c_str(), flags & ~O_NOFOLLOW));  // the link must be followed
}

// True when the opened `fd` is still the file `st` describes, on `parentMount`, with one link.
bool SameFile(int fd, std::uint64_t parentMount, const struct stat& st) {
  struct stat now;
  std::uint64_t mount = 0;
  if (!MountIdOf(fd, &mount) || mount != parentMount || ::fstat(fd, &now) != 0) return false;
  return now.st_dev == st.st_dev && now.st_ino == st.st_ino && S_ISREG(now.st_mode) &&
         now.st_nlink == 1;
}

// True when `name` of `parent` still leads to the file `st` describes, on `parentMount` (a
// mount placed over the name, or another file swapped in, no longer does).
bool NameLeadsTo(int parent, std::uint64_t parentMount, const std::string& name, const struct stat& st) {
  EntryKind kind = EntryKind::Unreachable;
  const UniqueFd entry = EntryHandle(parent, name.c_str(), parentMount, &kind);
  struct stat now;
  return kind == EntryKind::NonDirectory && StatEntry(entry.Get(), kind, &now) &&
         now.st_dev == st.st_dev && now.st_ino == st.st_ino;
}

// Checks the existing file, opens it for writing through the checked handle, checks it
// again, and only then empties it. The entry's handle is closed as soon as the file is
// open, so that the wipe never holds more descriptors beside its parent than the parent's
// open made room for (parent_directory.cpp).
UniqueFd OpenAndEmpty(int parent, std::uint64_t parentMount, const std::string& name, int flags,
                      LPCSTR path) {
  struct stat st;
  UniqueFd entry = MayEmpty(parent, parentMount, name, &st);
  if (!entry.Valid()) return UniqueFd();
  ReportEmptyChecked(path);
  UniqueFd fd = ReopenChecked(entry.Get(), flags);
  entry.Reset();
  // README S6: the file opened must be the file checked, and its name must still lead to it
  if (!fd.Valid() || !SameFile(fd.Get(), parentMount, st) ||
      !NameLeadsTo(parent, parentMount, name, st) || ::ftruncate(fd.Get(), 0) != 0)
    return UniqueFd();
  return fd;
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD /*shareMode*/, void* /*securityAttributes*/,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
  if ((access & GENERIC_WRITE) == 0 || creationDisposition != CREATE_ALWAYS || templateFile)
    return INVALID_HANDLE_VALUE;
  ReportChange(FileChange::kCreateAlways, path);
  // the parent, with room made for every descriptor the wipe holds beside it
  const ParentAndName entry = OpenParent(path);
  std::uint64_t parentMount = 0;
  if (!entry.parent.Valid() || !MountIdOf(entry.parent.Get(), &parentMount))
    return INVALID_HANDLE_VALUE;

  int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  // README S1: a new file where nothing is; O_NOFOLLOW and O_EXCL open nothing that exists,
  // a symlink least of all
  UniqueFd fd(::openat(entry.parent.Get(), entry.name.c_str(), flags | O_CREAT | O_EXCL, 0666));

  // an existing file: emptied only when that loses nothing that stays
  if (!fd.Valid() && errno == EEXIST)
    fd = OpenAndEmpty(entry.parent.Get(), parentMount, entry.name, flags, path);
  if (!fd.Valid()) return INVALID_HANDLE_VALUE;
  return RegisterHandle(std::make_unique<FileHandle>(std::move(fd)));
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
  auto* open = static_cast<FileHandle*>(LookupHandle(file, HandleKind::File));
  if (!open || moveMethod > 2) return INVALID_SET_FILE_POINTER;
  // FILE_BEGIN, FILE_CURRENT and FILE_END are SEEK_SET, SEEK_CUR and SEEK_END
  std::int64_t offset = distance;
  if (distanceHigh)
    offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distanceHigh)) << 32) |
                                       static_cast<std::uint32_t>(distance));
  const off_t result = ::lseek(open->Fd(), offset, static_cast<int>(moveMethod));
  if (result < 0) return INVALID_SET_FILE_POINTER;
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(result) >> 32);
  return static_cast<DWORD>(static_cast<std::uint64_t>(result) & 0xFFFFFFFFu);
}

BOOL CloseHandle(HANDLE file) { return ReleaseHandle(file, HandleKind::File) ? TRUE : FALSE; }

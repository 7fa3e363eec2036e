// Files: CreateFileA (create-always of a regular file), SetFilePointer and CloseHandle.
#include <fcntl.h>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/base/file_services.h"
#include "platform/fs/base/handle_registry.h"
#include "platform/fs/base/unique_fd.h"
#include "platform/fs/change/change_observer.h"
#include "platform/fs/change/delete_permission.h"
#include "platform/fs/change/testing.h"
#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/parent_directory.h"
#include "platform/fs/resolve/safe_resolve.h"

namespace {

std::function<void()> g_betweenCheckAndOpen;  // tests: a swap between the check and the open

// The object behind a file handle: the open regular file.
class FileHandle : public HandleObject {
 public:
  explicit FileHandle(UniqueFd fd) : HandleObject(HandleKind::File), m_fd(std::move(fd)) {}
  int Fd() const { return m_fd.Get(); }

 private:
  UniqueFd m_fd;  // the file, open for writing
};

// True when emptying the existing entry `name` of `parent` (on mount `parentMount`) loses
// nothing that stays: it is a regular file on the parent's own mount with no other link, and
// its name can be deleted afterwards. Its status goes to `st`. Asked through the entry's
// O_PATH handle, so a mount over the entry is never opened or stat'ed.
bool MayEmpty(int parent, std::uint64_t parentMount, const std::string& name, struct stat* st) {
  EntryKind kind = EntryKind::Unreachable;
  const UniqueFd entry = EntryHandle(parent, name.c_str(), parentMount, &kind);
  if (kind != EntryKind::NonDirectory || !StatEntry(entry.Get(), kind, st)) return false;
  // README S5: a second link would keep what emptying destroys
  if (!S_ISREG(st->st_mode) || st->st_nlink != 1) return false;
  struct stat dir;
  return ::fstat(parent, &dir) == 0 && MayDeleteEntry(parent, dir, *st);
}

// True when the opened `fd` is still the file `st` describes, on `parentMount`, with one link.
bool SameFile(int fd, std::uint64_t parentMount, const struct stat& st) {
  struct stat now;
  std::uint64_t mount = 0;
  if (!MountIdOf(fd, &mount) || mount != parentMount || ::fstat(fd, &now) != 0) return false;
  return now.st_dev == st.st_dev && now.st_ino == st.st_ino && S_ISREG(now.st_mode) &&
         now.st_nlink == 1;
}

// Opens the existing file for writing, checks it, and only then empties it.
UniqueFd OpenAndEmpty(int parent, std::uint64_t parentMount, const std::string& name, int flags) {
  struct stat st;
  if (!MayEmpty(parent, parentMount, name, &st)) return UniqueFd();
  if (g_betweenCheckAndOpen) g_betweenCheckAndOpen();
  UniqueFd fd(::openat(parent, name.c_str(), flags));
  // README S6: the file opened must be the file checked
  if (!fd.Valid() || !SameFile(fd.Get(), parentMount, st) || ::ftruncate(fd.Get(), 0) != 0)
    return UniqueFd();
  return fd;
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD /*shareMode*/, void* /*securityAttributes*/,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
  if ((access & GENERIC_WRITE) == 0 || creationDisposition != CREATE_ALWAYS || templateFile)
    return INVALID_HANDLE_VALUE;
  ReportChange(FileChange::kCreateAlways, path);
  const ParentAndName entry = OpenParent(path);
  std::uint64_t parentMount = 0;
  if (!entry.parent.Valid() || !MountIdOf(entry.parent.Get(), &parentMount))
    return INVALID_HANDLE_VALUE;

  // a new file where nothing is (O_EXCL: never anything that exists, a symlink included)
  int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  // README S1: O_NOFOLLOW and O_EXCL: nothing that exists, a symlink least of all
  UniqueFd fd(::openat(entry.parent.Get(), entry.name.c_str(), flags | O_CREAT | O_EXCL, 0666));

  // an existing file: emptied only when that loses nothing that stays
  if (!fd.Valid() && errno == EEXIST)
    fd = OpenAndEmpty(entry.parent.Get(), parentMount, entry.name, flags);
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

void BetweenCheckAndOpen(std::function<void()> hook) { g_betweenCheckAndOpen = std::move(hook); }

BOOL CloseHandle(HANDLE file) { return ReleaseHandle(file, HandleKind::File) ? TRUE : FALSE; }

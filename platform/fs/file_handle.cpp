// Files: CreateFileA (create-always of a regular file), SetFilePointer and CloseHandle.
#include <fcntl.h>
#include <cerrno>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/change_observer.h"
#include "platform/fs/file_services.h"
#include "platform/fs/handle_registry.h"
#include "platform/fs/mount_id.h"
#include "platform/fs/parent_directory.h"
#include "platform/fs/unique_fd.h"

namespace {

// The object behind a file handle: the open regular file.
class FileHandle : public HandleObject {
 public:
  explicit FileHandle(UniqueFd fd) : HandleObject(HandleKind::File), m_fd(std::move(fd)) {}
  int Fd() const { return m_fd.Get(); }

 private:
  UniqueFd m_fd;  // the file, open for writing
};

// True when the opened `fd` may be emptied: a regular file lying in the directory
// `parent`'s own mount (not a file mounted over the entry from elsewhere).
bool MayEmpty(int fd, int parent) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::uint64_t fileMount = 0;
  std::uint64_t parentMount = 0;
  return MountIdOf(fd, &fileMount) && MountIdOf(parent, &parentMount) && fileMount == parentMount;
}

// True when nothing is there yet or a regular file is (a symlink, FIFO, device or
// directory is refused before it is ever opened).
bool MayOpen(int parent, const std::string& name) {
  struct stat st;
  if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD /*shareMode*/, void* /*securityAttributes*/,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
  if ((access & GENERIC_WRITE) == 0 || creationDisposition != CREATE_ALWAYS || templateFile)
    return INVALID_HANDLE_VALUE;
  ReportChange(FileChange::kCreateAlways, path);
  const ParentAndName entry = OpenParent(path);
  if (!entry.parent.Valid() || !MayOpen(entry.parent.Get(), entry.name)) return INVALID_HANDLE_VALUE;

  // open, check, only then empty
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  UniqueFd fd(::openat(entry.parent.Get(), entry.name.c_str(), flags, 0666));
  if (!fd.Valid() || !MayEmpty(fd.Get(), entry.parent.Get())) return INVALID_HANDLE_VALUE;
  if (::ftruncate(fd.Get(), 0) != 0) return INVALID_HANDLE_VALUE;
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

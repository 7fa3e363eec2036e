// Safe resolution below a drive root: O_PATH handles first, their mount checked, then opened.
#include "platform/fs/resolve/safe_resolve.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "platform/fs/resolve/mount_id.h"
#include "platform/verify.h"
#include "platform/fs/resolve/testing.h"

namespace {

// Read by every thread that resolves (the read-ahead readers too), hence atomic.
std::atomic<bool> g_useOpenat2{true};       // the caller's choice (tests)
std::atomic<bool> g_openat2Missing{false};  // the kernel answered ENOSYS once

// README S1: no step follows a symlink; a handle opens nothing
constexpr int kHandleFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;  // a handle, nothing opened
// README S1, S2, S3: the kernel keeps openat2 beneath the root, off symlinks and mounts
constexpr std::uint64_t kBeneath = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV;

int CallOpenat2(int dirFd, const char* path, int flags, std::uint64_t resolve) {
  open_how how{};
  how.flags = static_cast<__u64>(flags);
  how.resolve = resolve;
  return static_cast<int>(::syscall(SYS_openat2, dirFd, path, &how, sizeof how));
}

// openat2 when it is chosen and the kernel has it: its result (fd or -1 with errno), or
// false when the caller must walk instead.
bool TryOpenat2(int dirFd, const char* path, int flags, std::uint64_t resolve, int* fd) {
  if (!g_useOpenat2 || g_openat2Missing) return false;
  *fd = CallOpenat2(dirFd, path, flags, resolve);
  if (*fd >= 0 || errno != ENOSYS) return true;
  g_openat2Missing = true;
  return false;
}

// The file type of a handle from the kernel's cached inode (a type never changes), so that
// even a handle on another file system is not asked.
bool TypeOf(int fd, mode_t* type) {
  struct statx stx;
  // README S4: the type from the cached inode, no request to the file system
  constexpr int kFlags = AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;
  if (::statx(fd, "", kFlags, STATX_TYPE, &stx) == 0 && (stx.stx_mask & STATX_TYPE) != 0) {
    *type = stx.stx_mode & S_IFMT;
    return true;
  }
  struct stat st;
  if (errno != ENOSYS || ::fstat(fd, &st) != 0) return false;
  *type = st.st_mode & S_IFMT;
  return true;
}

// What the handle `fd` is: on `mount` or not (asked first), then its type.
EntryKind KindOfHandle(int fd, std::uint64_t mount) {
  std::uint64_t id = 0;
  if (!MountIdOf(fd, &id)) return EntryKind::Unreachable;
  // README S3: the mount is asked first; another mount is a mount point, never asked more
  if (id != mount) return EntryKind::MountPoint;
  mode_t type = 0;
  if (!TypeOf(fd, &type)) return EntryKind::Unreachable;
  return S_ISDIR(type) ? EntryKind::Directory : EntryKind::NonDirectory;
}

// One step: the handle of the single component `name` below `at`, and its kind.
UniqueFd StepHandle(int at, const char* name, std::uint64_t mount, EntryKind* kind) {
  int fd = -1;
  if (!TryOpenat2(at, name, kHandleFlags, kBeneath, &fd)) fd = ::openat(at, name, kHandleFlags);
  if (fd < 0) {
    *kind = errno == EXDEV ? EntryKind::MountPoint : EntryKind::Unreachable;
    return UniqueFd();
  }
  UniqueFd handle(fd);
  *kind = KindOfHandle(handle.Get(), mount);
  return handle;
}

// The component-wise walk: each step's handle is checked before the next step starts from it.
UniqueFd WalkHandles(int rootFd, const std::string& relative, std::uint64_t mount, EntryKind* kind) {
  const std::string path = relative.empty() ? std::string(".") : relative;
  UniqueFd current;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t cut = path.find('/', pos);
    const std::string name = path.substr(pos, cut == std::string::npos ? cut : cut - pos);
    TOLVANE_VERIFY(name != "..", "a step below a drive root never leaves the drive");  // README S2
    UniqueFd next = StepHandle(current.Valid() ? current.Get() : rootFd, name.c_str(), mount, kind);
    if (!next.Valid() || cut == std::string::npos) return next;
    if (*kind != EntryKind::Directory) return UniqueFd();
    current = std::move(next);
    pos = cut + 1;
  }
}

}  // namespace

UniqueFd OpenBeneath(int rootFd, const std::string& relative, int flags) {
  if (rootFd < 0) return UniqueFd();
  // the handle: with openat2 the kernel itself refuses another mount (EXDEV), so a handle
  // is only ever on the root's mount; the walk checks each step's mount id
  int fd = -1;
  EntryKind kind = EntryKind::Unreachable;
  UniqueFd handle;
  if (TryOpenat2(rootFd, relative.empty() ? "." : relative.c_str(), kHandleFlags, kBeneath, &fd)) {
    handle = UniqueFd(fd);
    if (!handle.Valid()) return UniqueFd();
    // a directory opened below needs no type asked: "." fails on anything else
    if ((flags & O_PATH) == 0)
      return UniqueFd(::openat(handle.Get(), ".", flags | O_CLOEXEC | O_NOFOLLOW | O_DIRECTORY));
    mode_t type = 0;
    if (TypeOf(handle.Get(), &type))
      kind = S_ISDIR(type) ? EntryKind::Directory : EntryKind::NonDirectory;
  } else {
    std::uint64_t rootMount = 0;
    if (!MountIdOf(rootFd, &rootMount)) return UniqueFd();
    handle = WalkHandles(rootFd, relative, rootMount, &kind);
  }
  if (!handle.Valid() || (kind != EntryKind::Directory && kind != EntryKind::NonDirectory))
    return UniqueFd();
  if ((flags & O_DIRECTORY) != 0 && kind != EntryKind::Directory) return UniqueFd();
  if ((flags & O_PATH) != 0) return handle;
  if (kind != EntryKind::Directory) return UniqueFd();
  // open: "." of the checked directory is that very directory, no mount is crossed
  return UniqueFd(::openat(handle.Get(), ".", flags | O_CLOEXEC | O_NOFOLLOW | O_DIRECTORY));
}

UniqueFd DirectoryHandleBeneath(int rootFd, const std::string& relative, unsigned mask,
                                struct statx* stx) {
  if (rootFd < 0) return UniqueFd();
  int fd = -1;
  UniqueFd handle;
  if (TryOpenat2(rootFd, relative.empty() ? "." : relative.c_str(), kHandleFlags, kBeneath, &fd)) {
    handle = UniqueFd(fd);  // on the root's mount: the kernel answered EXDEV otherwise
  } else {
    std::uint64_t rootMount = 0;
    EntryKind kind = EntryKind::Unreachable;
    if (!MountIdOf(rootFd, &rootMount)) return UniqueFd();
    handle = WalkHandles(rootFd, relative, rootMount, &kind);
    if (kind != EntryKind::Directory) return UniqueFd();
  }
  if (!handle.Valid()) return UniqueFd();
  constexpr int kFlags = AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
  if (::statx(handle.Get(), "", kFlags, mask | STATX_TYPE, stx) != 0) {
    struct stat st;  // a kernel without statx: the type alone, nothing else told
    if (errno != ENOSYS || ::fstat(handle.Get(), &st) != 0) return UniqueFd();
    *stx = {};
    stx->stx_mask = STATX_TYPE;
    stx->stx_mode = static_cast<__u16>(st.st_mode);
  }
  if ((stx->stx_mask & STATX_TYPE) == 0 || !S_ISDIR(stx->stx_mode)) return UniqueFd();
  return handle;
}

UniqueFd OpenForReading(int handle) {
  // README S3: "." of the checked handle is that directory; no mount is crossed
  return UniqueFd(::openat(handle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
}

UniqueFd EntryHandle(int dirFd, const char* name, std::uint64_t dirMount, EntryKind* kind) {
  *kind = EntryKind::Unreachable;
  return StepHandle(dirFd, name, dirMount, kind);
}

bool StatEntry(int handle, EntryKind kind, struct stat* st) {
  // README S3: a mount over the entry is held, never stat'ed (its server may be stalled)
  TOLVANE_VERIFY(kind != EntryKind::MountPoint, "a mount point's handle is never stat'ed");
  return ::fstat(handle, st) == 0;
}

UniqueFd OpenWithoutSymlinks(const std::string& absolutePath, int flags) {
  if (absolutePath.empty() || absolutePath[0] != '/') return UniqueFd();
  flags |= O_CLOEXEC | O_NOFOLLOW;
  int fd = -1;
  if (TryOpenat2(AT_FDCWD, absolutePath.c_str(), flags, RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS, &fd))
    return UniqueFd(fd);
  // one component at a time from "/", across mounts, each step a handle of a directory
  UniqueFd current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  std::size_t pos = 1;
  while (current.Valid() && pos < absolutePath.size()) {
    std::size_t cut = absolutePath.find('/', pos);
    if (cut == std::string::npos) cut = absolutePath.size();
    const std::string name = absolutePath.substr(pos, cut - pos);
    pos = cut + 1;
    if (name.empty()) continue;
    if (pos >= absolutePath.size()) return UniqueFd(::openat(current.Get(), name.c_str(), flags));
    UniqueFd next(::openat(current.Get(), name.c_str(), kHandleFlags));
    mode_t type = 0;
    if (!next.Valid() || !TypeOf(next.Get(), &type) || !S_ISDIR(type)) return UniqueFd();
    current = std::move(next);
  }
  return current.Valid() ? UniqueFd(::openat(current.Get(), ".", flags)) : UniqueFd();
}

void UseOpenat2(bool enabled) { g_useOpenat2 = enabled; }

// Safe resolution below a drive root: O_PATH handles first, their mount checked, then opened.
#include "platform/fs/resolve/safe_resolve.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <sys/utsname.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/fs/resolve/handle_statx.h"
#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/testing.h"
#include "platform/verify.h"

namespace {

// Read by every thread that resolves (the read-ahead readers too), hence atomic.
std::atomic<bool> g_useOpenat2{true};       // the caller's choice (tests)
std::atomic<bool> g_openat2Missing{false};  // the kernel lacks openat2, or a filter refuses it
// -1: as the running kernel allows (KernelRefusesAutomountsFirst); 0 or 1: the caller's choice
std::atomic<int> g_oneOpenToRead{-1};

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

// True when openat2 itself is refused here, not merely the open of one path: the kernel lacks
// it (ENOSYS) or a seccomp filter answers it (EPERM). Asked of "/" once an error says it may be.
bool Openat2RefusedHere() {
  if (errno != ENOSYS && errno != EPERM) return false;
  const int probe = CallOpenat2(AT_FDCWD, "/", O_PATH | O_CLOEXEC, 0);
  if (probe >= 0) {
    ::close(probe);
    return false;
  }
  return errno == ENOSYS || errno == EPERM;
}

// openat2 when it is chosen and the kernel has it: its result (fd or -1 with errno), or
// false when the caller must walk instead.
bool TryOpenat2(int dirFd, const char* path, int flags, std::uint64_t resolve, int* fd) {
  if (!g_useOpenat2 || g_openat2Missing) return false;
  *fd = CallOpenat2(dirFd, path, flags, resolve);
  if (*fd >= 0) return true;
  const int error = errno;
  if (!Openat2RefusedHere()) {
    errno = error;
    return true;
  }
  g_openat2Missing = true;
  return false;
}

// The file type of a handle from the kernel's cached inode (a type never changes), so that
// even a handle on another file system is not asked (where statx is refused, fstat asks it:
// callers hold handles on the drive's mount, or on the mount path's own mounts).
bool TypeOf(int fd, mode_t* type) {
  struct statx stx;
  // README S4: the type from the cached inode, no request to the file system
  if (!HandleStatus(fd, STATX_TYPE, StatxSync::Cached, &stx) || (stx.stx_mask & STATX_TYPE) == 0)
    return false;
  *type = stx.stx_mode & S_IFMT;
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

// The one choice between openat2 and the component-wise walk, for both resolvers below: the
// checked O_PATH handle of `relative` below `rootFd`, on the root's mount, or invalid. With
// openat2 the kernel refuses another mount (EXDEV) and nothing is typed (`typed` false); the
// walk checks each step's mount id and types the last step (`directory`).
UniqueFd CheckedHandle(int rootFd, const std::string& relative, bool* typed, bool* directory) {
  *typed = false;
  *directory = false;
  if (rootFd < 0) return UniqueFd();
  int fd = -1;
  if (TryOpenat2(rootFd, relative.empty() ? "." : relative.c_str(), kHandleFlags, kBeneath, &fd))
    return UniqueFd(fd);
  std::uint64_t rootMount = 0;
  if (!MountIdOf(rootFd, &rootMount)) return UniqueFd();
  EntryKind kind = EntryKind::Unreachable;
  UniqueFd handle = WalkHandles(rootFd, relative, rootMount, &kind);
  if (kind != EntryKind::Directory && kind != EntryKind::NonDirectory) return UniqueFd();
  *typed = true;
  *directory = kind == EntryKind::Directory;
  return handle;
}

}  // namespace

UniqueFd OpenBeneath(int rootFd, const std::string& relative, int flags) {
  bool typed = false;
  bool directory = false;
  UniqueFd handle = CheckedHandle(rootFd, relative, &typed, &directory);
  if (!handle.Valid()) return UniqueFd();
  if ((flags & O_PATH) == 0) {
    if (typed && !directory) return UniqueFd();
    // open: "." of the checked directory is that very directory (and fails on anything
    // else), no mount is crossed
    return UniqueFd(::openat(handle.Get(), ".", flags | O_CLOEXEC | O_NOFOLLOW | O_DIRECTORY));
  }
  mode_t type = 0;
  if (!typed && TypeOf(handle.Get(), &type)) {
    typed = true;
    directory = S_ISDIR(type);
  }
  if (!typed || ((flags & O_DIRECTORY) != 0 && !directory)) return UniqueFd();
  return handle;
}

UniqueFd DirectoryHandleBeneath(int rootFd, const std::string& relative, unsigned mask,
                                struct statx* stx) {
  bool typed = false;
  bool directory = false;
  UniqueFd handle = CheckedHandle(rootFd, relative, &typed, &directory);
  if (!handle.Valid() || (typed && !directory)) return UniqueFd();
  // the file system's current times (a stamp), of a handle on the drive's own mount
  if (!HandleStatus(handle.Get(), mask | STATX_TYPE, StatxSync::Current, stx)) return UniqueFd();
  if ((stx->stx_mask & STATX_TYPE) == 0 || !S_ISDIR(stx->stx_mode)) return UniqueFd();
  return handle;
}

bool KernelRefusesAutomountsFirst(const char* release) {
  char* end = nullptr;
  const long major = std::strtol(release, &end, 10);
  if (end == release || *end != '.') return false;
  const char* minorText = end + 1;
  const long minor = std::strtol(minorText, &end, 10);
  if (end == minorText) return false;
  return major > 6 || (major == 6 && minor >= 18);
}

namespace {

// True when this kernel refuses one open under RESOLVE_NO_XDEV: asked once, from its release.
bool OneOpenToReadIsSafe() {
  static const bool safe = [] {
    utsname names{};
    return ::uname(&names) == 0 && KernelRefusesAutomountsFirst(names.release);
  }();
  return safe;
}

UniqueFd OpenDirectoryToReadInOne(int rootFd, const std::string& relative, unsigned mask,
                                  struct statx* stx, bool* tried) {
  // README S1, S2, S3: one open beneath the root, no symlink, no mount (an automount point
  // included: this kernel answers EXDEV before it would trigger it)
  constexpr int kReadFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = -1;
  *tried = TryOpenat2(rootFd, relative.empty() ? "." : relative.c_str(), kReadFlags, kBeneath, &fd);
  if (!*tried || fd < 0) return UniqueFd();
  UniqueFd dir(fd);
  // the descriptor itself, on the drive's own mount: its current times (a stamp)
  if (!HandleStatus(dir.Get(), mask | STATX_TYPE, StatxSync::Current, stx)) return UniqueFd();
  if ((stx->stx_mask & STATX_TYPE) == 0 || !S_ISDIR(stx->stx_mode)) return UniqueFd();
  return dir;
}

}  // namespace

UniqueFd OpenDirectoryToRead(int rootFd, const std::string& relative, unsigned mask,
                             struct statx* stx) {
  if (rootFd < 0) return UniqueFd();
  const int choice = g_oneOpenToRead.load();
  if (choice == 1 || (choice < 0 && OneOpenToReadIsSafe())) {
    bool tried = false;
    UniqueFd dir = OpenDirectoryToReadInOne(rootFd, relative, mask, stx, &tried);
    if (tried) return dir;
  }
  // README S3: an O_PATH handle checked first, then "." of it: no automount is triggered
  const UniqueFd handle = DirectoryHandleBeneath(rootFd, relative, mask, stx);
  if (!handle.Valid()) return UniqueFd();
  return OpenForReading(handle.Get());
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

void UseOneOpenToRead(int choice) { g_oneOpenToRead = choice; }

// Opening a path below a drive root with no symlink followed and no mount crossed.
#include "platform/fs/safe_resolve.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "platform/fs/mount_id.h"

namespace {

// Read by every thread that resolves (the read-ahead readers too), hence atomic.
std::atomic<bool> g_useOpenat2{true};       // the caller's choice (tests)
std::atomic<bool> g_openat2Missing{false};  // the kernel answered ENOSYS once

int CallOpenat2(int dirFd, const char* path, int flags, std::uint64_t resolve) {
  open_how how{};
  how.flags = static_cast<__u64>(flags);
  how.resolve = resolve;
  return static_cast<int>(::syscall(SYS_openat2, dirFd, path, &how, sizeof how));
}

// True when `fd` is on the mount `mountId`, and a directory when `mustBeDir`. The mount id,
// not the device, tells: a bind mount of the same file system has the same device.
bool OnMount(int fd, std::uint64_t mountId, bool mustBeDir) {
  std::uint64_t id = 0;
  struct stat st;
  if (!MountIdOf(fd, &id) || id != mountId || ::fstat(fd, &st) != 0) return false;
  return !mustBeDir || S_ISDIR(st.st_mode);
}

// One step of a walk: `name` opened from `at` with O_NOFOLLOW; on the mount `mountId` when
// it is given (non-null), a directory unless it is the last step of a non-directory open.
UniqueFd Step(int at, const std::string& name, int flags, bool last, const std::uint64_t* mountId) {
  const bool wantDir = !last || (flags & O_DIRECTORY) != 0;
  const int stepFlags = last ? flags : O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  UniqueFd next(::openat(at, name.c_str(), stepFlags));
  if (!next.Valid()) return UniqueFd();
  if (mountId && !OnMount(next.Get(), *mountId, wantDir)) return UniqueFd();
  struct stat st;
  if (!mountId && (::fstat(next.Get(), &st) != 0 || (wantDir && !S_ISDIR(st.st_mode))))
    return UniqueFd();
  return next;
}

// The component-wise walk: each step opens one name with O_NOFOLLOW from the last step,
// and stays on the root's mount.
UniqueFd WalkComponents(int rootFd, const std::string& relative, int flags) {
  std::uint64_t rootMount = 0;
  if (!MountIdOf(rootFd, &rootMount)) return UniqueFd();
  const std::string path = relative.empty() ? std::string(".") : relative;
  UniqueFd current;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t cut = path.find('/', pos);
    const std::string name = path.substr(pos, cut == std::string::npos ? cut : cut - pos);
    const int at = current.Valid() ? current.Get() : rootFd;
    const bool last = cut == std::string::npos;
    UniqueFd next = Step(at, name, flags, last, &rootMount);
    if (!next.Valid()) return UniqueFd();
    current = std::move(next);
    if (last) return current;
    pos = cut + 1;
  }
}

}  // namespace

UniqueFd OpenBeneath(int rootFd, const std::string& relative, int flags) {
  if (rootFd < 0) return UniqueFd();
  flags |= O_CLOEXEC | O_NOFOLLOW;
  if (g_useOpenat2 && !g_openat2Missing) {
    const int fd = CallOpenat2(rootFd, relative.empty() ? "." : relative.c_str(), flags,
                               RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV);
    if (fd >= 0 || errno != ENOSYS) return UniqueFd(fd);
    g_openat2Missing = true;
  }
  return WalkComponents(rootFd, relative, flags);
}

UniqueFd OpenWithoutSymlinks(const std::string& absolutePath, int flags) {
  if (absolutePath.empty() || absolutePath[0] != '/') return UniqueFd();
  flags |= O_CLOEXEC | O_NOFOLLOW;
  if (g_useOpenat2 && !g_openat2Missing) {
    const int fd = CallOpenat2(AT_FDCWD, absolutePath.c_str(), flags,
                               RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS);
    if (fd >= 0 || errno != ENOSYS) return UniqueFd(fd);
    g_openat2Missing = true;
  }
  // one component at a time from "/", across mounts
  UniqueFd current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  std::size_t pos = 1;
  while (current.Valid() && pos < absolutePath.size()) {
    std::size_t cut = absolutePath.find('/', pos);
    if (cut == std::string::npos) cut = absolutePath.size();
    const std::string name = absolutePath.substr(pos, cut - pos);
    pos = cut + 1;
    if (name.empty()) continue;
    const bool last = pos >= absolutePath.size();
    current = Step(current.Get(), name, flags, last, nullptr);
    if (last) return current;
  }
  return current.Valid() ? UniqueFd(::openat(current.Get(), ".", flags)) : UniqueFd();
}

void UseOpenat2(bool enabled) { g_useOpenat2 = enabled; }

// The rules the kernel applies to unlinking an entry, checked ahead of time.
#include "platform/fs/change/delete_permission.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/fs/base/unique_fd.h"
#include "platform/fs/resolve/handle_statx.h"

namespace {

// True when the calling thread holds `capability` in its effective set.
bool HasEffectiveCapability(int capability) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  return (data[capability / 32].effective & (1u << (capability % 32))) != 0;
}

// True when the directory may be written and searched by this process (its effective ids
// and capabilities, ACLs, an immutable flag and a read-only mount included, as the kernel
// itself decides). Where faccessat2 is missing (ENOSYS) or a seccomp filter refuses it
// (EPERM), the older faccessat asks the same question with the real ids, which are the
// effective ones unless the process changed them: its answer stands, and an immutable
// directory still answers EPERM there. With other effective ids, the C library's own answer
// (its check of the mode bits, or a refusal).
bool DirectoryWritable(int dirFd) {
  if (::syscall(SYS_faccessat2, dirFd, "", W_OK | X_OK, AT_EMPTY_PATH | AT_EACCESS) == 0)
    return true;
  if (errno != ENOSYS && errno != EPERM) return false;
  const std::string self = "/proc/thread-self/fd/" + std::to_string(dirFd);
  if (::getuid() == ::geteuid() && ::getgid() == ::getegid())
    return ::syscall(SYS_faccessat, AT_FDCWD, self.c_str(), W_OK | X_OK) == 0;
  return ::faccessat(AT_FDCWD, self.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// True when the directory carries the immutable or append-only flag, either of which
// forbids deleting its entries.
bool DirectoryFlagsForbid(int dirFd) {
  struct statx stx;
  constexpr unsigned kForbidding = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
  if (HandleStatx(dirFd, STATX_BASIC_STATS, StatxSync::Current, &stx) &&
      (stx.stx_attributes_mask & kForbidding) == kForbidding)
    return (stx.stx_attributes & kForbidding) != 0;
  // statx cannot tell on this file system: the flags themselves
  UniqueFd dir(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  int flags = 0;
  if (!dir.Valid()) return true;
  if (::ioctl(dir.Get(), FS_IOC_GETFLAGS, &flags) != 0) return errno != ENOTTY && errno != EINVAL && errno != EOPNOTSUPP;
  return (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

}  // namespace

bool StickyRuleAllows(const struct stat& dir, const struct stat& entry, uid_t euid,
                      bool mayOverrideOwner) {
  if ((dir.st_mode & S_ISVTX) == 0) return true;
  return euid == entry.st_uid || euid == dir.st_uid || mayOverrideOwner;
}

bool MayDeleteEntry(int dirFd, const struct stat& dir, const struct stat& entry) {
  if (!DirectoryWritable(dirFd) || DirectoryFlagsForbid(dirFd)) return false;
  return StickyRuleAllows(dir, entry, ::geteuid(), HasEffectiveCapability(CAP_FOWNER));
}

#include "platform/fs/safe_resolve.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool g_useOpenat2 = true;      // the caller's choice (tests)
bool g_openat2Missing = false;  // the kernel answered ENOSYS once

int CallOpenat2(int dirFd, const char* path, int flags) {
  open_how how{};
  how.flags = static_cast<__u64>(flags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV;
  return static_cast<int>(::syscall(SYS_openat2, dirFd, path, &how, sizeof how));
}

// True when `fd` is on the device `dev`, and a directory when `mustBeDir`.
bool OnDevice(int fd, dev_t dev, bool mustBeDir) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_dev != dev) return false;
  return !mustBeDir || S_ISDIR(st.st_mode);
}

// The component-wise walk: each step opens one name with O_NOFOLLOW from the last step.
UniqueFd WalkComponents(int rootFd, const std::string& relative, int flags) {
  struct stat rootSt;
  if (::fstat(rootFd, &rootSt) != 0) return UniqueFd();
  const std::string path = relative.empty() ? std::string(".") : relative;
  UniqueFd current;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t cut = path.find('/', pos);
    const std::string name = path.substr(pos, cut == std::string::npos ? cut : cut - pos);
    const int at = current.Valid() ? current.Get() : rootFd;
    const bool last = cut == std::string::npos;
    const int stepFlags = last ? flags : O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    UniqueFd next(::openat(at, name.c_str(), stepFlags));
    if (!next.Valid()) return UniqueFd();
    if (!OnDevice(next.Get(), rootSt.st_dev, !last || (flags & O_DIRECTORY) != 0))
      return UniqueFd();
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
    const int fd = CallOpenat2(rootFd, relative.empty() ? "." : relative.c_str(), flags);
    if (fd >= 0 || errno != ENOSYS) return UniqueFd(fd);
    g_openat2Missing = true;
  }
  return WalkComponents(rootFd, relative, flags);
}

void UseOpenat2(bool enabled) { g_useOpenat2 = enabled; }

// The mount id of an open file: statx where the kernel has it, the calling thread's own
// /proc/thread-self/fdinfo otherwise.
#include "platform/fs/resolve/mount_id.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fs/base/unique_fd.h"
#include "platform/fs/resolve/handle_statx.h"
#include "platform/fs/resolve/testing.h"

namespace {

std::atomic<bool> g_useStatx{true};  // the caller's choice (tests); read by every reader

// The mount id from statx, from the kernel's cached inode alone: no request to the file system.
bool FromStatx(int fd, std::uint64_t* id) {
  if (!g_useStatx) return false;
  struct statx stx;
  // README S4
  if (!HandleStatx(fd, kStatxMountId, StatxSync::Cached, &stx)) return false;
  if ((stx.stx_mask & kStatxMountId) == 0) return false;
  *id = stx.stx_mnt_id;
  return true;
}

// The "mnt_id:" line of FD's fdinfo (kernels before statx reported it), in the calling
// thread's own descriptor table: a read-ahead reader has a table of its own, in which FD is
// another file than the same number in the process's (/proc/self) table.
bool FromFdInfo(int fd, std::uint64_t* id) {
  const std::string path = "/proc/thread-self/fdinfo/" + std::to_string(fd);
  UniqueFd info(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!info.Valid()) return false;
  char text[1024];
  const ssize_t n = ::read(info.Get(), text, sizeof text - 1);
  if (n <= 0) return false;
  text[n] = '\0';
  const char* line = std::strstr(text, "mnt_id:");
  if (!line) return false;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(line + 7, &end, 10);
  if (end == line + 7) return false;
  *id = value;
  return true;
}

}  // namespace

bool MountIdOf(int fd, std::uint64_t* id) {
  if (fd < 0 || !id) return false;
  return FromStatx(fd, id) || FromFdInfo(fd, id);
}

void UseStatxMountId(bool enabled) { g_useStatx = enabled; }

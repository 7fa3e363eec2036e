// statx of held handles with the layer's flags, and fstat where statx is refused.
#include "platform/fs/resolve/handle_statx.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "platform/fs/resolve/mount_id.h"

namespace {

std::atomic<bool> g_statxRefused{false};  // read by every thread that resolves

// The system call itself: the C library's wrapper may answer a refused statx from fstatat
// on its own (or refuse AT_STATX_DONT_SYNC there with EINVAL), and the layer must know.
int Statx(int dirFd, const char* path, int flags, unsigned mask, struct statx* stx) {
  return static_cast<int>(::syscall(SYS_statx, dirFd, path, flags, mask, stx));
}

// True when statx itself is refused here, not merely the call on `fd`: the kernel lacks it
// (ENOSYS) or a filter answers it (EPERM, which statx never gives of a file). Asked of "/"
// once an error says it may be so.
bool RefusedHere() {
  if (errno != ENOSYS && errno != EPERM) return false;
  struct statx probe;
  if (Statx(AT_FDCWD, "/", AT_STATX_DONT_SYNC, STATX_TYPE, &probe) == 0) return false;
  if (errno != ENOSYS && errno != EPERM) return false;
  g_statxRefused = true;
  return true;
}

void FromStat(const struct stat& st, struct statx* stx) {
  *stx = {};
  stx->stx_mask = STATX_BASIC_STATS & ~STATX_BTIME;
  stx->stx_mode = static_cast<__u16>(st.st_mode);
  stx->stx_ino = st.st_ino;
  stx->stx_nlink = static_cast<__u32>(st.st_nlink);
  stx->stx_uid = st.st_uid;
  stx->stx_gid = st.st_gid;
  stx->stx_size = static_cast<__u64>(st.st_size);
  stx->stx_blocks = static_cast<__u64>(st.st_blocks);
  stx->stx_atime = {st.st_atim.tv_sec, static_cast<__u32>(st.st_atim.tv_nsec), 0};
  stx->stx_mtime = {st.st_mtim.tv_sec, static_cast<__u32>(st.st_mtim.tv_nsec), 0};
  stx->stx_ctime = {st.st_ctim.tv_sec, static_cast<__u32>(st.st_ctim.tv_nsec), 0};
}

}  // namespace

bool HandleStatx(int fd, unsigned mask, StatxSync sync, struct statx* stx) {
  if (g_statxRefused) {
    errno = ENOSYS;
    return false;
  }
  if (Statx(fd, "", StatxFlags(sync), mask, stx) == 0) return true;
  const int error = errno;
  RefusedHere();
  errno = error;
  return false;
}

bool HandleStatus(int fd, unsigned mask, StatxSync sync, struct statx* stx) {
  if (!HandleStatx(fd, mask, sync, stx)) {
    struct stat st;
    if (!g_statxRefused || ::fstat(fd, &st) != 0) return false;
    FromStat(st, stx);
  }
  // a mount id statx does not tell (refused, or a kernel before 5.8): from fdinfo
  std::uint64_t mount = 0;
  if ((mask & kStatxMountId) != 0 && (stx->stx_mask & kStatxMountId) == 0 && MountIdOf(fd, &mount)) {
    stx->stx_mnt_id = mount;
    stx->stx_mask |= kStatxMountId;
  }
  return true;
}

bool StatxRefused() { return g_statxRefused; }

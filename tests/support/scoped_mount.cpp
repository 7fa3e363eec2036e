// Fixture mounts, made only inside the test namespaces.
#include "tests/support/scoped_mount.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/support/test_namespaces.h"

// Makes one mount in the constructor and takes it down in the destructor, with m_mounted deciding
// whether there is anything to take down. A namespace refusal or a failed mount(2) is kept in
// m_why and not thrown, so the caller has to ask Mounted().
ScopedMount::ScopedMount(const std::string& source, const std::string& target, const char* type,
                         unsigned long flags)
    : m_target(target), m_mounted(false) {
  if (!MountsRefused().empty()) {
    m_why = MountsRefused();
    return;
  }
  m_mounted = ::mount(source.c_str(), target.c_str(), type, flags, nullptr) == 0;
  if (!m_mounted) m_why = "mount " + target + ": " + std::strerror(errno);
}

ScopedMount::~ScopedMount() {
  // A lazy detach succeeds even while something below the mount point is still open.
  if (m_mounted) ::umount2(m_target.c_str(), MNT_DETACH);
}

unsigned long long MountIdAt(const std::string& path) {
  struct statx stx;
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &stx) != 0) return 0;
  // The kernel sets the mask bit only when it filled the field in, so a kernel without mount ids
  // gives 0.
  return (stx.stx_mask & STATX_MNT_ID) ? stx.stx_mnt_id : 0;
}

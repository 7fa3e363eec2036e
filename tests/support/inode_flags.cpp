// Setting and clearing inode flags with the FS_IOC_GETFLAGS and FS_IOC_SETFLAGS ioctls.
#include "tests/support/inode_flags.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

std::string SetInodeFlag(const std::string& path, int flag, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  int flags = 0;
  std::string why;
  if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) why = std::strerror(errno);
  flags = on ? flags | flag : flags & ~flag;
  if (why.empty() && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) why = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return why.empty() ? "" : "inode flags cannot be set on " + path + ": " + why;
}

ScopedInodeFlag::ScopedInodeFlag(std::string path, int flag)
    : m_path(std::move(path)), m_flag(flag), m_why(SetInodeFlag(m_path, m_flag, true)) {}

ScopedInodeFlag::~ScopedInodeFlag() {
  if (m_why.empty()) SetInodeFlag(m_path, m_flag, false);
}

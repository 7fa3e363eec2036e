// Entering the test namespaces: a mount namespace, inside a user namespace when not root.
#include "tests/support/test_namespaces.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool g_startedAsRoot = false;  // the effective uid was 0 before any namespace

std::string& Refusal() {
  static std::string why = "the test namespaces were not entered";
  return why;
}

bool WriteFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// Makes this process root of a new user namespace, mapped to its own uid and gid.
bool EnterUserNamespace(std::string* why) {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER) != 0) {
    *why = std::string("unshare(CLONE_NEWUSER) failed: ") + std::strerror(errno) +
           " (user namespaces disabled here?)";
    return false;
  }
  if (!WriteFile("/proc/self/setgroups", "deny") ||
      !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
      !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) {
    *why = "the user namespace's id maps could not be written";
    return false;
  }
  return true;
}

}  // namespace

void EnterTestNamespaces() {
  g_startedAsRoot = ::geteuid() == 0;
  std::string why;
  if (::geteuid() != 0 && !EnterUserNamespace(&why)) {
    Refusal() = why;
    return;
  }
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    Refusal() = std::string("no private mount namespace: ") + std::strerror(errno);
    return;
  }
  Refusal().clear();
}

const std::string& MountsRefused() { return Refusal(); }

bool StartedAsRoot() { return g_startedAsRoot; }

bool InContinuousIntegration() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

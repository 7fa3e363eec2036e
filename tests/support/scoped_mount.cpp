#include "tests/support/scoped_mount.h"

#include <sched.h>
#include <sys/mount.h>

namespace {

// Gives the test process a private mount namespace once, so fixture mounts never show
// outside it (and vanish with it); false when not permitted (mounts are then made here).
bool PrivateMountNamespace() {
  static const bool made = ::unshare(CLONE_NEWNS) == 0 &&
                           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return made;
}

}  // namespace

ScopedMount::ScopedMount(const std::string& source, const std::string& target, const char* type,
                         unsigned long flags)
    : m_target(target) {
  PrivateMountNamespace();
  m_mounted = ::mount(source.c_str(), target.c_str(), type, flags, nullptr) == 0;
}

ScopedMount::~ScopedMount() {
  if (m_mounted) ::umount2(m_target.c_str(), MNT_DETACH);
}

// A mount made for one test and undone when it ends, in a private mount namespace where the
// process may make one (mounting needs privileges: Mounted() tells whether it was made).
#pragma once

#include <string>

class ScopedMount {
 public:
  // Mounts `source` on `target` with the file system `type` (nullptr for a bind) and `flags`.
  ScopedMount(const std::string& source, const std::string& target, const char* type,
              unsigned long flags);
  ~ScopedMount();  // detaches the mount when it was made
  ScopedMount(const ScopedMount&) = delete;
  ScopedMount& operator=(const ScopedMount&) = delete;
  bool Mounted() const { return m_mounted; }

 private:
  std::string m_target;   // the mount point
  bool        m_mounted;  // the mount was made
};

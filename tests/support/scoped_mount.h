// A mount made for one test inside the test namespaces, detached when the test ends.
#pragma once

#include <string>

class ScopedMount {
 public:
  // mount(2) of `source` at `target` with `type` and `flags` (MS_BIND for a bind mount).
  ScopedMount(const std::string& source, const std::string& target, const char* type,
              unsigned long flags);
  ~ScopedMount();
  ScopedMount(const ScopedMount&) = delete;
  ScopedMount& operator=(const ScopedMount&) = delete;

  bool Mounted() const { return m_mounted; }
  const std::string& Why() const { return m_why; }  // why the mount failed, "" if made

 private:
  std::string m_target;   // the mount point
  bool        m_mounted;  // the mount was made
  std::string m_why;      // the refusal, when not made
};

// The mount id of the mount at (or holding) `path`, 0 when it cannot be told.
unsigned long long MountIdAt(const std::string& path);

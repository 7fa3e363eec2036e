// Inode flags (FS_IMMUTABLE_FL, FS_APPEND_FL, ...) set on a file or directory of a test's
// tree: setting them needs root (CAP_LINUX_IMMUTABLE) and a file system that keeps them
// (ext4, xfs, btrfs, tmpfs on recent kernels).
#pragma once

#include <string>

// Sets (`on`) or clears `flag` of `path`; "" when done, else why it cannot be.
std::string SetInodeFlag(const std::string& path, int flag, bool on);

// `flag` set on `path` for one scope and cleared at its end, so the tree can be removed.
class ScopedInodeFlag {
 public:
  ScopedInodeFlag(std::string path, int flag);
  ~ScopedInodeFlag();
  ScopedInodeFlag(const ScopedInodeFlag&) = delete;
  ScopedInodeFlag& operator=(const ScopedInodeFlag&) = delete;

  const std::string& Why() const { return m_why; }  // why it was not set, "" when set

 private:
  std::string m_path;  // the file or directory
  int         m_flag;  // the flag set on it
  std::string m_why;   // the refusal, when not set
};

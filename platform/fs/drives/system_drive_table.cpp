// The machine's own drive table, built from /proc/self/mountinfo and the sysfs removable
// flags.
#include "platform/fs/drives/system_drive_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/fs/base/unique_fd.h"

namespace {

// Reads a whole (small, procfs or sysfs) file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* text) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!fd.Valid()) return false;
  text->clear();
  char chunk[8192];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
    if (n < 0) return false;
    if (n == 0) return true;
    text->append(chunk, static_cast<std::size_t>(n));
  }
}

bool IsMajorMinor(const std::string& s) {
  const auto colon = std::count(s.begin(), s.end(), ':');
  const bool digits = std::all_of(s.begin(), s.end(), [](char c) {
    return c == ':' || (c >= '0' && c <= '9');
  });
  return colon == 1 && digits && s.front() != ':' && s.back() != ':';
}

bool FlagIsSet(const std::string& path) {
  std::string text;
  return ReadWholeFile(path, &text) && !text.empty() && text[0] == '1';
}

// True when the mount path is a directory (without following a symlink in its last step).
bool IsDirectoryMount(const std::string& mountPath) {
  struct stat st;
  return ::lstat(mountPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// True when the block device whose sysfs directory is `dev`, or any device it is built on
// (the "slaves" of a mapped, encrypted or RAID device, to `depth` levels), is removable.
bool IsBlockDirRemovable(const std::string& dev, int depth) {
  // a partition carries no flag of its own: its parent disk's counts
  const bool partition = ::access((dev + "/partition").c_str(), F_OK) == 0;
  if (FlagIsSet(partition ? dev + "/../removable" : dev + "/removable")) return true;
  if (depth == 0) return false;
  DIR* slaves = ::opendir((dev + "/slaves").c_str());
  if (!slaves) return false;
  bool removable = false;
  while (const dirent* e = ::readdir(slaves)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (IsBlockDirRemovable(dev + "/slaves/" + name, depth - 1)) {
      removable = true;
      break;
    }
  }
  ::closedir(slaves);
  return removable;
}

}  // namespace

bool IsDeviceRemovableIn(const std::string& sysRoot, const std::string& majorMinor) {
  if (!IsMajorMinor(majorMinor)) return false;
  constexpr int kMaxStacking = 8;  // device-mapper over RAID over partitions, and more
  return IsBlockDirRemovable(sysRoot + "/dev/block/" + majorMinor, kMaxStacking);
}

bool IsSystemDeviceRemovable(const std::string& majorMinor) {
  return IsDeviceRemovableIn("/sys", majorMinor);
}

DriveTable ReadSystemDriveTable() {
  std::string text;
  if (!ReadWholeFile("/proc/self/mountinfo", &text)) return DriveTable{};
  return DriveTable::FromMountInfo(text, IsSystemDeviceRemovable, IsDirectoryMount);
}

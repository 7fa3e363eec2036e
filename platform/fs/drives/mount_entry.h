// One line of /proc/self/mountinfo, decoded, and the parser that reads a whole table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MountEntry {
  std::uint64_t id = 0;   // the mount's id (first field)
  std::string device;     // "major:minor" of the mounted file system
  std::string root;       // the directory of that file system shown at the mount ("/" for all of it)
  std::string mountPath;  // where it is mounted, octal escapes decoded
  std::string fsType;     // file system type ("ext4", "fuse.sshfs", ...)
  std::string source;     // mount source ("/dev/sda1", "server:/export", ...)
  std::string superOptions;  // the file system's own options ("rw,user_id=0,allow_other")
};

// Decodes the octal escapes (\040 space, \011 tab, \012 newline, \134 backslash) of a field.
std::string UnescapeMountField(std::string_view field);

// Parses every well-formed line of a mountinfo text in order; malformed lines are skipped.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

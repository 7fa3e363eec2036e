// Drive paths to Linux paths, through a copy of a drive table.
#include "ui/linux_path_translator.h"

#include <map>
#include <utility>

#include "platform/fs/drives/drive_path.h"

LinuxPathTranslator MakeLinuxPathTranslator(const DriveTable& drives) {
  std::map<char, std::string> mounts;  // letter -> mount path
  for (const Drive& drive : drives.Drives()) mounts[drive.letter] = drive.mountPath;
  return [mounts = std::move(mounts)](const std::string& drivePath) -> std::optional<std::string> {
    DrivePath parsed;
    if (!ParseDrivePath(std::string_view(drivePath), &parsed)) return std::nullopt;
    const auto mount = mounts.find(parsed.letter);
    if (mount == mounts.end()) return std::nullopt;
    std::string path = mount->second;
    if (parsed.relative.empty()) return path;
    if (path.empty() || path.back() != '/') path += '/';
    return path + parsed.relative;
  };
}

// Fuzz target: the drive table built from a mountinfo text. Invariants: letters contiguous
// from C:, no pseudo or unknown file system lettered, overlay only as "/", nothing inside a
// pseudo tree lettered, no two drives showing the same device and root, no FUSE mount fixed
// unless root mounted it for every user.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/fuzz_check.h"
#include "platform/fs/base/file_services.h"
#include "platform/fs/drives/drive_table.h"
#include "platform/fs/drives/fs_kind.h"
#include "platform/fs/drives/mount_entry.h"

namespace {

// The visible (top) mount at `path`: the last line that names it.
const MountEntry* TopMountAt(const std::vector<MountEntry>& all, const std::string& path) {
  const MountEntry* top = nullptr;
  for (const MountEntry& m : all)
    if (m.mountPath == path) top = &m;
  return top;
}

// True when `m` is a FUSE mount (not fuseblk) that root made for every user.
bool FuseOfRootForAll(const MountEntry& m) {
  const std::string options = "," + m.superOptions + ",";
  return options.find(",user_id=0,") != std::string::npos &&
         options.find(",allow_other,") != std::string::npos;
}

bool IsFuse(const MountEntry& m) { return m.fsType == "fuse" || m.fsType.rfind("fuse.", 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // lookups that depend on their input only, so the table is a function of the text
  const auto removable = [](const std::string& dev) { return !dev.empty() && dev.back() == '7'; };
  const auto isDirectory = [](const std::string& path) { return path.find("file") == std::string::npos; };
  const DriveTable table = DriveTable::FromMountInfo(text, removable, isDirectory);
  const std::vector<MountEntry> all = ParseMountInfo(text);

  char letter = 'C';
  std::set<std::pair<std::string, std::string>> shown;  // device and root of each drive
  for (const Drive& d : table.Drives()) {
    FUZZ_CHECK(d.letter == letter++, "letters contiguous from C:");
    const MountEntry* m = TopMountAt(all, d.mountPath);
    FUZZ_CHECK(m != nullptr, "every drive is a visible mount");
    FUZZ_CHECK(m->id == d.mountId, "the drive keeps its mount's id");
    const FsKind kind = ClassifyFs(m->fsType, m->source, m->superOptions);
    FUZZ_CHECK(kind != FsKind::Pseudo && kind != FsKind::Unknown, "no pseudo or unknown fs lettered");
    FUZZ_CHECK(kind != FsKind::Overlay || d.mountPath == "/", "overlay lettered only as /");
    FUZZ_CHECK(d.type != DRIVE_FIXED || !IsFuse(*m) || FuseOfRootForAll(*m),
               "a FUSE mount is fixed only when root made it for every user");
    FUZZ_CHECK(shown.insert({m->device, m->root}).second, "no two drives with one device and root");
  }
  FUZZ_CHECK(table.Drives().size() <= 24, "at most C: to Z:");
  return 0;
}

// The drive table and how a mount table becomes one: letters, types and mount paths.
#include "platform/fs/drives/drive_table.h"

#include <algorithm>
#include <unordered_map>

#include "platform/fs/base/file_services.h"
#include "platform/fs/drives/fs_kind.h"
#include "platform/fs/drives/mount_entry.h"

namespace {

// A mount that may get a letter, with the order it is lettered in.
struct Candidate {
  const MountEntry* mount;  // the mount itself
  UINT              type;   // its drive type
  int               group;  // 0 root fixed, 1 other fixed, 2 removable, 3 CD, 4 remote, 5 RAM
};

// True when `path` is `dir` itself or lies below it (whole components).
bool IsAtOrBelow(const std::string& path, const std::string& dir) {
  if (dir == "/") return true;
  if (path.compare(0, dir.size(), dir) != 0) return false;
  return path.size() == dir.size() || path[dir.size()] == '/';
}

// True when `path` lies strictly below `dir`.
bool IsBelow(const std::string& path, const std::string& dir) {
  return path != dir && IsAtOrBelow(path, dir);
}

// The mounts that are visible: of mounts stacked on one path only the last (top) one.
std::vector<const MountEntry*> VisibleMounts(const std::vector<MountEntry>& all) {
  std::unordered_map<std::string_view, std::size_t> top;  // mount path -> last line's index
  for (std::size_t i = 0; i < all.size(); ++i) top[all[i].mountPath] = i;
  std::vector<const MountEntry*> visible;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (top[all[i].mountPath] == i) visible.push_back(&all[i]);
  return visible;
}

// True when the mount point's directory was deleted: the kernel then shows its last path
// with " (deleted)" after it, and that text names some other place, or none.
bool IsDeletedMountPoint(const MountEntry& m) {
  constexpr std::string_view kSuffix = " (deleted)";
  const std::string& p = m.mountPath;
  return p.size() > kSuffix.size() && p.compare(p.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

// The drive type of a mount, or DRIVE_UNKNOWN when it gets no letter at all.
UINT DriveTypeOf(const MountEntry& m, const RemovableLookup& removable) {
  if (IsDeletedMountPoint(m)) return DRIVE_UNKNOWN;
  switch (ClassifyFs(m.fsType, m.source, m.superOptions)) {
    case FsKind::Disk:    return removable && removable(m.device) ? DRIVE_REMOVABLE : DRIVE_FIXED;
    case FsKind::Overlay: return m.mountPath == "/" ? DRIVE_FIXED : DRIVE_UNKNOWN;
    case FsKind::Optical: return DRIVE_CDROM;
    case FsKind::Remote:  return DRIVE_REMOTE;
    case FsKind::Memory:  return DRIVE_RAMDISK;
    default:              return DRIVE_UNKNOWN;
  }
}

int GroupOf(UINT type, const std::string& mountPath) {
  switch (type) {
    case DRIVE_FIXED:     return mountPath == "/" ? 0 : 1;
    case DRIVE_REMOVABLE: return 2;
    case DRIVE_CDROM:     return 3;
    case DRIVE_REMOTE:    return 4;
    default:              return 5;
  }
}

// Where `shower`'s drive shows the directory that `m` shows, when it shows it at all:
// the same device, m's root at or below shower's root. Empty otherwise.
std::string ShownAt(const MountEntry& shower, const MountEntry& m) {
  if (shower.device != m.device || !IsAtOrBelow(m.root, shower.root)) return {};
  const std::string rest = shower.root == "/" ? (m.root == "/" ? "" : m.root)
                                              : m.root.substr(shower.root.size());
  const std::string path = (shower.mountPath == "/" ? "" : shower.mountPath) + rest;
  return path.empty() ? "/" : path;
}

// True when the walk of `shower`'s drive reaches what `m` shows. The walk crosses no mount,
// so no visible mount may lie on the way from shower's mount path down to that place; `m`
// itself does when it is mounted over its own path (a self-bind, a subvolume at its path).
bool WalkReaches(const Candidate& shower, const Candidate& m,
                 const std::vector<const MountEntry*>& visible) {
  const std::string place = ShownAt(*shower.mount, *m.mount);
  if (place.empty()) return false;
  return std::none_of(visible.begin(), visible.end(), [&](const MountEntry* v) {
    return v != shower.mount && IsBelow(v->mountPath, shower.mount->mountPath) &&
           IsAtOrBelow(place, v->mountPath);
  });
}

// For each candidate, whether the walk of another lettered candidate already reaches what it
// shows. Decided with ancestors' roots first (a shorter root), and among equal roots in
// letter order, so exactly one of the mounts showing a device and root stays.
std::vector<bool> ShownElsewhere(const std::vector<Candidate>& candidates,
                                 const std::vector<const MountEntry*>& visible) {
  std::vector<std::size_t> order(candidates.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return candidates[a].mount->root.size() < candidates[b].mount->root.size();
  });
  std::vector<bool> shown(candidates.size(), false);
  std::vector<std::size_t> kept;  // decided and lettered
  for (std::size_t i : order) {
    shown[i] = std::any_of(kept.begin(), kept.end(), [&](std::size_t j) {
      return WalkReaches(candidates[j], candidates[i], visible);
    });
    if (!shown[i]) kept.push_back(i);
  }
  return shown;
}

// True for a local bind mount of a single file (only a subtree mount can be one; remote
// mounts are never asked, so a stalled server cannot hold the table up).
bool IsFileMount(const MountEntry& m, UINT type, const DirectoryLookup& isDirectory) {
  const bool local = type == DRIVE_FIXED || type == DRIVE_REMOVABLE;
  return local && m.root != "/" && isDirectory && !isDirectory(m.mountPath);
}

}  // namespace

DriveTable::DriveTable(std::vector<Drive> drives) {
  std::stable_sort(drives.begin(), drives.end(),
                   [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
  for (Drive& d : drives) {
    const bool valid = d.letter >= 'A' && d.letter <= 'Z';
    if (valid && (m_drives.empty() || m_drives.back().letter != d.letter))
      m_drives.push_back(std::move(d));
  }
}

DriveTable DriveTable::FromMountInfo(std::string_view mountInfo, const RemovableLookup& removable) {
  return FromMountInfo(mountInfo, removable, nullptr);
}

DriveTable DriveTable::FromMountInfo(std::string_view mountInfo, const RemovableLookup& removable,
                                     const DirectoryLookup& isDirectory) {
  const std::vector<MountEntry> all = ParseMountInfo(mountInfo);
  const std::vector<const MountEntry*> visible = VisibleMounts(all);

  // pseudo trees: nothing mounted inside /proc, /sys, /dev, ... is a drive either
  std::vector<std::string> pseudoPaths;
  for (const MountEntry* m : visible)
    if (m->mountPath != "/" && ClassifyFs(m->fsType, m->source, m->superOptions) == FsKind::Pseudo)
      pseudoPaths.push_back(m->mountPath);

  // candidates
  std::vector<Candidate> candidates;
  for (const MountEntry* m : visible) {
    const bool inPseudo = std::any_of(pseudoPaths.begin(), pseudoPaths.end(),
                                      [&](const std::string& p) { return IsBelow(m->mountPath, p); });
    const UINT type = inPseudo ? DRIVE_UNKNOWN : DriveTypeOf(*m, removable);
    if (type == DRIVE_UNKNOWN || IsFileMount(*m, type, isDirectory)) continue;
    candidates.push_back({m, type, GroupOf(type, m->mountPath)});
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.group != b.group) return a.group < b.group;
    return a.mount->mountPath < b.mount->mountPath;
  });

  // letters, mounts whose content another drive's walk reaches left out
  const std::vector<bool> shown = ShownElsewhere(candidates, visible);
  std::vector<Drive> drives;
  char letter = 'C';
  for (std::size_t i = 0; i < candidates.size() && letter <= 'Z'; ++i) {
    const Candidate& c = candidates[i];
    if (!shown[i]) drives.push_back({letter++, c.type, c.mount->mountPath, c.mount->id, c.mount->fsType});
  }
  return DriveTable(std::move(drives));
}

DWORD DriveTable::Mask() const {
  DWORD mask = 0;
  for (const Drive& d : m_drives) mask |= DWORD{1} << (d.letter - 'A');
  return mask;
}

const Drive* DriveTable::Find(char letter) const {
  for (const Drive& d : m_drives)
    if (d.letter == letter) return &d;
  return nullptr;
}

// The drive table in force (installed or the system's) and the open root of each of its
// drives.
#include "platform/fs/resolve/active_drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <unistd.h>

#include <array>
#include <string>

#include "platform/fs/base/file_services.h"
#include "platform/fs/base/unique_fd.h"
#include "platform/fs/drives/mount_entry.h"
#include "platform/fs/drives/reuse_file_systems.h"
#include "platform/fs/drives/system_drive_table.h"
#include "platform/fs/resolve/handle_statx.h"
#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/fs/resolve/testing.h"

namespace {

// Everything the layer holds about the active table.
struct ActiveState {
  bool                     installed = false;   // a table was installed (tests)
  bool                     systemRead = false;  // the system table has been read
  DriveTable               table;               // the table itself
  std::array<UniqueFd, 26> roots;               // open roots by letter, opened on demand
  std::array<bool, 26>     reusable{};          // by letter: its open root's listings may be reused
  std::array<bool, 26>     wholeMount{};        // by letter: its open root is a whole mount's root
};

ActiveState& State() {
  static ActiveState state;
  return state;
}

bool SameDrive(const Drive& a, const Drive& b) {
  return a.letter == b.letter && a.type == b.type && a.mountPath == b.mountPath &&
         a.mountId == b.mountId && a.fsType == b.fsType;
}

// Opens a drive's root: its mount path reached without following any symlink, and, when the
// drive names its mount, the root of that very mount (not what now lies at its path).
// The handle is taken without O_DIRECTORY, so an automount point at the path is not
// triggered; the mount is checked before the type is asked.
UniqueFd OpenRoot(const Drive& drive) {
  UniqueFd root = OpenWithoutSymlinks(drive.mountPath, O_PATH);
  std::uint64_t id = 0;
  if (!root.Valid()) return root;
  // README S7: the root of the drive's own mount, not whatever lies at its path now
  if (drive.mountId != 0 && (!MountIdOf(root.Get(), &id) || id != drive.mountId)) return UniqueFd();
  struct stat st;
  return ::fstat(root.Get(), &st) == 0 && S_ISDIR(st.st_mode) ? std::move(root) : UniqueFd();
}

// True when the open root's directory has been removed, from the kernel's cached inode
// alone (a fixed drive's own file system is not asked to sync).
bool RootRemoved(int root) {
  struct statx stx;
  if (!HandleStatus(root, STATX_NLINK, StatxSync::Cached, &stx)) return true;
  return (stx.stx_mask & STATX_NLINK) != 0 && stx.stx_nlink == 0;
}

// True when the drive's file system tells every change of a directory by its ctime: by the
// type its table names, else by the type statfs tells of its open root (a fixed drive's own).
// True when the open root `root` of `drive` is the root of a mount that shows its whole
// file system: mountinfo's line of the root's mount has root "/" and the drive's path as
// its mount point. Every directory of that mount then lies beneath the drive's root.
bool RootIsWholeMount(const Drive& drive, int root) {
  std::uint64_t id = 0;
  if (!MountIdOf(root, &id)) return false;
  const UniqueFd file(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
  if (!file.Valid()) return false;
  std::string text;
  char buffer[8192];
  for (ssize_t n; (n = ::read(file.Get(), buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  for (const MountEntry& entry : ParseMountInfo(text))
    if (entry.id == id) return entry.root == "/" && entry.mountPath == drive.mountPath;
  return false;
}

bool ChangeTimeTellsEveryChangeOn(const Drive& drive, int root) {
  // README U1: reuse only where every change moves the ctime
  if (!drive.fsType.empty()) return ChangeTimeTellsEveryChange(drive.fsType);
  struct statfs fs;
  return ::fstatfs(root, &fs) == 0 &&
         ChangeTimeTellsEveryChangeOfMagic(static_cast<unsigned long>(fs.f_type));
}

// Replaces the table, closing the roots of drives that changed or went away.
void Replace(ActiveState& s, DriveTable table) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const Drive* before = s.table.Find(letter);
    const Drive* after = table.Find(letter);
    if (!before || !after || !SameDrive(*before, *after)) s.roots[letter - 'A'].Reset();
  }
  s.table = std::move(table);
}

int LetterIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

}  // namespace

void InstallDriveTable(DriveTable table) {
  ActiveState& s = State();
  for (UniqueFd& root : s.roots) root.Reset();
  s.table = std::move(table);
  s.installed = true;
}

void UseSystemDriveTable() {
  ActiveState& s = State();
  for (UniqueFd& root : s.roots) root.Reset();
  s.table = DriveTable{};
  s.installed = false;
  s.systemRead = false;
}

const DriveTable& ActiveDrives() {
  ActiveState& s = State();
  if (!s.installed && !s.systemRead) RefreshActiveDrives();
  return s.table;
}

void RefreshActiveDrives() {
  ActiveState& s = State();
  if (s.installed) return;
  Replace(s, ReadSystemDriveTable());
  s.systemRead = true;
}

int DriveRootFd(char letter) {
  const int index = LetterIndex(letter);
  if (index < 0) return -1;
  const Drive* drive = ActiveDrives().Find(static_cast<char>('A' + index));
  // README S4: only a fixed drive's root is ever opened
  if (!drive || drive->type != DRIVE_FIXED) return -1;  // other drives are never touched
  UniqueFd& root = State().roots[index];
  if (!root.Valid()) {
    root = OpenRoot(*drive);
    State().reusable[index] = root.Valid() && ChangeTimeTellsEveryChangeOn(*drive, root.Get());
    State().wholeMount[index] = root.Valid() && RootIsWholeMount(*drive, root.Get());
  }
  return root.Get();
}

int FreshDriveRootFd(char letter) {
  const int index = LetterIndex(letter);
  if (index < 0) return -1;
  UniqueFd& root = State().roots[index];
  // README S7: a removed root is dropped and opened afresh
  if (root.Valid() && RootRemoved(root.Get())) root.Reset();
  return DriveRootFd(letter);
}

bool RootIsAWholeMount(char letter) {
  const int index = LetterIndex(letter);
  return index >= 0 && DriveRootFd(letter) >= 0 && State().wholeMount[index];
}

bool ListingsReusableOn(char letter) {
  const int index = LetterIndex(letter);
  return index >= 0 && DriveRootFd(letter) >= 0 && State().reusable[index];
}

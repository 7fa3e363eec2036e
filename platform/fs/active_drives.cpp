// The drive table in force (installed or the system's) and the open root of each of its
// drives.
#include "platform/fs/active_drives.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>

#include "platform/fs/mount_id.h"
#include "platform/fs/safe_resolve.h"
#include "platform/fs/system_drive_table.h"
#include "platform/fs/unique_fd.h"

namespace {

// Everything the layer holds about the active table.
struct ActiveState {
  bool                     installed = false;   // a table was installed (tests)
  bool                     systemRead = false;  // the system table has been read
  DriveTable               table;               // the table itself
  std::array<UniqueFd, 26> roots;               // open roots by letter, opened on demand
};

ActiveState& State() {
  static ActiveState state;
  return state;
}

bool SameDrive(const Drive& a, const Drive& b) {
  return a.letter == b.letter && a.type == b.type && a.mountPath == b.mountPath &&
         a.mountId == b.mountId;
}

// Opens a drive's root: its mount path reached without following any symlink, and, when the
// drive names its mount, the root of that very mount (not what now lies at its path).
UniqueFd OpenRoot(const Drive& drive) {
  UniqueFd root = OpenWithoutSymlinks(drive.mountPath, O_PATH | O_DIRECTORY);
  if (!root.Valid() || drive.mountId == 0) return root;
  std::uint64_t id = 0;
  return MountIdOf(root.Get(), &id) && id == drive.mountId ? std::move(root) : UniqueFd();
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
  if (!drive) return -1;
  UniqueFd& root = State().roots[index];
  if (!root.Valid()) root = OpenRoot(*drive);
  return root.Get();
}

int FreshDriveRootFd(char letter) {
  const int index = LetterIndex(letter);
  if (index < 0) return -1;
  UniqueFd& root = State().roots[index];
  struct stat st;
  if (root.Valid() && (::fstat(root.Get(), &st) != 0 || st.st_nlink == 0)) root.Reset();
  return DriveRootFd(letter);
}

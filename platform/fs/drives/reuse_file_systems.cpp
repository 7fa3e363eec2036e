// The file systems whose directories' ctime tells every change: one table by name and magic.
#include "platform/fs/drives/reuse_file_systems.h"

#include <linux/magic.h>

#include <algorithm>
#include <iterator>

namespace {

// One trusted file system, by mountinfo name and by statfs type.
struct TrustedRow {
  std::string_view name;   // as mountinfo names it
  unsigned long    magic;  // as statfs reports it
};

constexpr TrustedRow kTrusted[] = {
    {"ext2", EXT2_SUPER_MAGIC},        {"ext3", EXT3_SUPER_MAGIC},  // one magic for ext2-4
    {"ext4", EXT4_SUPER_MAGIC},        {"xfs", XFS_SUPER_MAGIC},
    {"btrfs", BTRFS_SUPER_MAGIC},      {"f2fs", F2FS_SUPER_MAGIC},
    {"jfs", 0x3153464aUL},             {"reiserfs", REISERFS_SUPER_MAGIC},
    {"nilfs2", NILFS_SUPER_MAGIC},     {"zfs", 0x2fc12fc1UL},
    {"bcachefs", 0xca451a4eUL},        {"tmpfs", TMPFS_MAGIC},
    {"ramfs", RAMFS_MAGIC},            {"overlay", OVERLAYFS_SUPER_MAGIC},
};

}  // namespace

bool ChangeTimeTellsEveryChange(std::string_view fsType) {
  return std::any_of(std::begin(kTrusted), std::end(kTrusted),
                     [&](const TrustedRow& row) { return row.name == fsType; });
}

bool ChangeTimeTellsEveryChangeOfMagic(unsigned long statfsType) {
  return std::any_of(std::begin(kTrusted), std::end(kTrusted),
                     [&](const TrustedRow& row) { return row.magic == statfsType; });
}

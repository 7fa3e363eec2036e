// The table of mounted file system types and the kind of storage each stands for.
#include "platform/fs/drives/fs_kind.h"

#include <algorithm>
#include <iterator>

namespace {

// One file system type and the kind it stands for.
struct KindRow {
  std::string_view type;  // the mountinfo type name (for fuse: the subtype after "fuse.")
  FsKind           kind;  // what it is
};

// Types of the kernel's own file systems, block-device ones and network ones.
constexpr KindRow kKernelTypes[] = {
    {"proc", FsKind::Pseudo},        {"sysfs", FsKind::Pseudo},
    {"devtmpfs", FsKind::Pseudo},    {"devpts", FsKind::Pseudo},
    {"cgroup", FsKind::Pseudo},      {"cgroup2", FsKind::Pseudo},
    {"securityfs", FsKind::Pseudo},  {"debugfs", FsKind::Pseudo},
    {"tracefs", FsKind::Pseudo},     {"bpf", FsKind::Pseudo},
    {"mqueue", FsKind::Pseudo},      {"hugetlbfs", FsKind::Pseudo},
    {"configfs", FsKind::Pseudo},    {"fusectl", FsKind::Pseudo},
    {"pstore", FsKind::Pseudo},      {"autofs", FsKind::Pseudo},
    {"binfmt_misc", FsKind::Pseudo}, {"efivarfs", FsKind::Pseudo},
    {"rpc_pipefs", FsKind::Pseudo},  {"nsfs", FsKind::Pseudo},
    {"selinuxfs", FsKind::Pseudo},   {"squashfs", FsKind::Pseudo},
    {"erofs", FsKind::Pseudo},       {"nfsd", FsKind::Pseudo},
    {"pipefs", FsKind::Pseudo},      {"sockfs", FsKind::Pseudo},
    {"ext2", FsKind::Disk},          {"ext3", FsKind::Disk},
    {"ext4", FsKind::Disk},          {"xfs", FsKind::Disk},
    {"btrfs", FsKind::Disk},         {"f2fs", FsKind::Disk},
    {"jfs", FsKind::Disk},           {"reiserfs", FsKind::Disk},
    {"nilfs2", FsKind::Disk},        {"zfs", FsKind::Disk},
    {"bcachefs", FsKind::Disk},      {"vfat", FsKind::Disk},
    {"msdos", FsKind::Disk},         {"exfat", FsKind::Disk},
    {"ntfs", FsKind::Disk},          {"ntfs3", FsKind::Disk},
    {"hfs", FsKind::Disk},           {"hfsplus", FsKind::Disk},
    {"fuseblk", FsKind::Disk},       {"overlay", FsKind::Overlay},
    {"iso9660", FsKind::Optical},    {"udf", FsKind::Optical},
    {"nfs", FsKind::Remote},         {"nfs4", FsKind::Remote},
    {"cifs", FsKind::Remote},        {"smb3", FsKind::Remote},
    {"smbfs", FsKind::Remote},       {"9p", FsKind::Remote},
    {"ceph", FsKind::Remote},        {"glusterfs", FsKind::Remote},
    {"afs", FsKind::Remote},         {"coda", FsKind::Remote},
    {"davfs", FsKind::Remote},       {"virtiofs", FsKind::Remote},
    {"tmpfs", FsKind::Memory},       {"ramfs", FsKind::Memory},
};

// Subtypes of FUSE mounts ("fuse.NAME", or a plain "fuse" mount whose source is NAME).
constexpr KindRow kFuseTypes[] = {
    {"portal", FsKind::Pseudo},     {"gvfsd-fuse", FsKind::Pseudo},
    {"gvfs-fuse-daemon", FsKind::Pseudo}, {"doc", FsKind::Pseudo},
    {"lxcfs", FsKind::Pseudo},      {"snapfuse", FsKind::Pseudo},
    {"squashfuse", FsKind::Pseudo}, {"ntfs-3g", FsKind::Disk},
    {"exfat", FsKind::Disk},        {"sshfs", FsKind::Remote},
    {"rclone", FsKind::Remote},     {"s3fs", FsKind::Remote},
    {"gcsfuse", FsKind::Remote},    {"glusterfs", FsKind::Remote},
    {"cephfs", FsKind::Remote},     {"ceph-fuse", FsKind::Remote},
};

template <std::size_t N>
FsKind Lookup(const KindRow (&rows)[N], std::string_view type) {
  const auto row = std::find_if(std::begin(rows), std::end(rows),
                                [&](const KindRow& r) { return r.type == type; });
  return row == std::end(rows) ? FsKind::Unknown : row->kind;
}

// True when the comma-separated `options` hold `option` as a whole entry.
bool HasOption(std::string_view options, std::string_view option) {
  while (!options.empty()) {
    const std::size_t comma = options.find(',');
    if (options.substr(0, comma) == option) return true;
    if (comma == std::string_view::npos) return false;
    options.remove_prefix(comma + 1);
  }
  return false;
}

// What a FUSE mount's subtype claims, held to the rule above.
FsKind FuseKind(std::string_view subtype, std::string_view superOptions) {
  const FsKind claimed = Lookup(kFuseTypes, subtype);
  if (claimed != FsKind::Disk) return claimed;
  // README S4: a disk's type is believed only of a mount root made for every user
  const bool rootForAll = HasOption(superOptions, "user_id=0") && HasOption(superOptions, "allow_other");
  return rootForAll ? FsKind::Disk : FsKind::Remote;
}

}  // namespace

FsKind ClassifyFs(std::string_view fsType, std::string_view source, std::string_view superOptions) {
  constexpr std::string_view kFusePrefix = "fuse.";
  if (fsType.substr(0, kFusePrefix.size()) == kFusePrefix)
    return FuseKind(fsType.substr(kFusePrefix.size()), superOptions);
  if (fsType == "fuse") return FuseKind(source, superOptions);
  return Lookup(kKernelTypes, fsType);
}

// The drive table built from mountinfo texts: letters, types, pseudo mounts, bind mounts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/fs/base/file_services.h"
#include "platform/fs/drives/drive_table.h"
#include "tests/support/row_label.h"

namespace {

// "C=fixed:/ D=removable:/media/x" for a table.
std::string Describe(const DriveTable& table) {
  // The position in this array is the numeric drive type, following the Win32 DRIVE_ values:
  // DRIVE_FIXED is 3 and prints as "fixed", DRIVE_REMOTE is 4 and prints as "remote". Reordering
  // the names would change every expected text in the file.
  static const char* const kTypes[] = {"unknown", "noroot", "removable", "fixed",
                                       "remote",  "cdrom",  "ram"};
  std::string text;
  // Drives are printed in the order the table holds them, so comparing the text also checks the
  // letter order.
  for (const Drive& d : table.Drives()) {
    // The blank goes in front of every drive but the first, so there is none at the end, and an
    // empty table gives an empty string.
    if (!text.empty()) text += ' ';
    // The bound 7 is the length of kTypes and has to grow with it; a type past the end prints "?"
    // instead of reading beyond the array. The letter is made a string first so that + joins text
    // rather than doing arithmetic on a char and a pointer.
    text += std::string(1, d.letter) + "=" + (d.type < 7 ? kTypes[d.type] : "?") + ":" + d.mountPath;
  }
  return text;
}

// Pseudo mounts every Linux desktop has.
const std::string kKernelMounts =
    "22 28 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n"
    "23 28 0:22 / /sys rw,nosuid,nodev,noexec,relatime shared:2 - sysfs sysfs rw\n"
    "24 28 0:5 / /dev rw,nosuid,relatime shared:8 - devtmpfs udev rw,size=8k,mode=755\n"
    "25 24 0:23 / /dev/pts rw,nosuid,noexec,relatime shared:9 - devpts devpts rw,gid=5\n"
    "26 24 0:24 / /dev/shm rw,nosuid,nodev shared:10 - tmpfs tmpfs rw\n"
    "27 23 0:25 / /sys/fs/cgroup rw,nosuid,nodev,noexec shared:4 - cgroup2 cgroup2 rw\n"
    "29 23 0:7 / /sys/kernel/debug rw,nosuid,nodev,noexec shared:16 - debugfs debugfs rw\n"
    "30 22 0:27 / /proc/sys/fs/binfmt_misc rw,relatime shared:17 - autofs systemd-1 rw\n"
    "31 23 0:28 / /sys/firmware/efi/efivars rw shared:5 - efivarfs efivarfs rw\n";

struct TableCase {
  const char*  name;       // what the machine is
  // Written as the kernel writes it, with blanks and other special bytes in a path as octal
  // escapes. The backslash is doubled in the source so that the parser receives it: "\\040"
  // arrives as \040 and must come out as a blank. A single backslash would put a real blank in the
  // text and split the path into two fields.
  std::string  mountInfo;  // its mount table
  // Keyed by the major:minor text in a line's third field. With "8:17" in the set, the stick at
  // /media/ann/MY STICK is removable, while the root on 8:2 stays fixed.
  std::set<std::string> removable;  // devices whose sysfs flag is 1
  // Fixed drives take the first letters in path order and the other types follow. In
  // RootOnNetwork, /scratch therefore becomes C: and the remote root D:.
  std::string  expected;   // Describe() of the table
};

TOLVANE_ROW_PRINTS_ITS_LABEL(TableCase)

class MountInfoTable : public testing::TestWithParam<TableCase> {};

// Runs once for each row of kTables. Comparing the whole text means that a drive too many fails
// the case just as a missing drive, a wrong type or a shifted letter does.
TEST_P(MountInfoTable, LettersAndTypes) {
  const TableCase& c = GetParam();
  // Stands in for the sysfs lookup, so the removable flags come from the row and not from the
  // machine running the test.
  const auto removable = [&](const std::string& dev) { return c.removable.count(dev) > 0; };
  // Among the rules the rows pin down is the trust given to FUSE: fuse.ntfs-3g counts as fixed
  // when its options hold both user_id=0 and allow_other, as at /media/ntfs. With user_id=0 alone
  // (/media/rootonly), or with the lookalikes user_id=00 and allow_other_users (/media/fake), it
  // is remote. A fuseblk mount is fixed even with user_id=1000.
  EXPECT_EQ(Describe(DriveTable::FromMountInfo(c.mountInfo, removable)), c.expected);
}

// A mount whose content another drive already shows gets no letter. In
// BindMountsAndBtrfsSubvolumes, /srv/data shows /@home/ann/data, which E: reaches below /home, and
// /srv/projects lies inside D:, so six disk mounts give three letters. In
// BindOfASubtreeAnotherMountHides, /elsewhere does get one, because a tmpfs covers the same
// directory under /disk. This array must stay below kKernelMounts: both are initialised at run
// time in the order they are defined, and the rows copy that string.
const TableCase kTables[] = {
    {"DesktopWithHomeDisk",
     kKernelMounts +
         "28 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro\n"
         "32 28 259:1 / /boot/efi rw,relatime shared:30 - vfat /dev/nvme0n1p1 rw,fmask=0077\n"
         "33 28 8:1 / /home rw,relatime shared:31 - ext4 /dev/sda1 rw\n"
         "34 28 0:30 / /run rw,nosuid,nodev,noexec shared:6 - tmpfs tmpfs rw,mode=755\n"
         "35 34 0:31 / /run/user/1000 rw,nosuid,nodev shared:40 - tmpfs tmpfs rw,uid=1000\n"
         "36 35 0:32 / /run/user/1000/doc rw,nosuid,nodev shared:41 - fuse.portal portal rw\n"
         "37 35 0:33 / /run/user/1000/gvfs rw,nosuid,nodev shared:42 - fuse.gvfsd-fuse gvfsd-fuse rw\n",
     {},
     "C=fixed:/ D=fixed:/boot/efi E=fixed:/home F=ram:/run G=ram:/run/user/1000"},
    {"UsbStickWithBlankInLabel",
     kKernelMounts +
         "28 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
         "40 28 8:17 / /media/ann/MY\\040STICK rw,nosuid,nodev shared:50 - vfat /dev/sdb1 rw\n"
         "41 28 11:0 / /media/ann/DISC ro,nosuid,nodev shared:51 - iso9660 /dev/sr0 ro\n",
     {"8:17"},
     "C=fixed:/ D=removable:/media/ann/MY STICK E=cdrom:/media/ann/DISC"},
    {"NfsAndSshfs",
     kKernelMounts +
         "28 1 8:2 / / rw,relatime shared:1 - xfs /dev/sda2 rw\n"
         "42 28 0:50 / /mnt/nfs rw,relatime shared:60 - nfs4 server:/export rw,vers=4.2\n"
         "43 28 0:51 / /mnt/ssh rw,nosuid,nodev shared:61 - fuse.sshfs ann@host:/ rw\n"
         "44 28 0:52 / /net rw,relatime shared:62 - autofs /etc/auto.net rw\n",
     {},
     "C=fixed:/ D=remote:/mnt/nfs E=remote:/mnt/ssh"},
    {"FuseMountsOfUsersAndOfRoot",  // any user may mount FUSE and claim any subtype
     "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
     "2 1 0:50 / /media/nobody rw,nosuid,nodev - fuse.ntfs-3g /dev/sdb1 rw,user_id=65534,group_id=65534\n"
     "3 1 0:51 / /media/shared rw,nosuid,nodev - fuse.ntfs-3g /dev/sdc1 rw,user_id=1000,group_id=1000,allow_other\n"
     "4 1 0:52 / /media/plain rw,nosuid,nodev - fuse ntfs-3g rw,user_id=1000,group_id=1000\n"
     "5 1 0:53 / /media/rootonly rw,nosuid,nodev - fuse.exfat /dev/sdd1 rw,user_id=0,group_id=0\n"
     "6 1 0:54 / /media/ntfs rw,nosuid,nodev - fuse.ntfs-3g /dev/sde1 rw,user_id=0,group_id=0,default_permissions,allow_other,blksize=4096\n"
     "7 1 0:55 / /media/block rw,nosuid,nodev - fuseblk /dev/sdf1 rw,user_id=1000,group_id=1000\n"
     "8 1 0:56 / /media/ssh rw,nosuid,nodev - fuse.sshfs ann@host:/ rw,user_id=1000,group_id=1000\n"
     "9 1 0:57 / /media/fake rw,nosuid,nodev - fuse.ntfs-3g x rw,user_id=00,group_id=0,allow_other_users\n",
     {},
     "C=fixed:/ D=fixed:/media/block E=fixed:/media/ntfs F=remote:/media/fake G=remote:/media/nobody "
     "H=remote:/media/plain I=remote:/media/rootonly J=remote:/media/shared K=remote:/media/ssh"},
    {"SnapImages",
     kKernelMounts +
         "28 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
         "50 28 7:0 / /snap/core22/1380 ro,nodev,relatime shared:70 - squashfs /dev/loop0 ro\n"
         "51 28 7:1 / /snap/firefox/4136 ro,nodev,relatime shared:71 - squashfs /dev/loop1 ro\n"
         "52 28 0:60 / /snap/lxd/1 ro,nodev shared:72 - fuse.snapfuse snapfuse ro\n",
     {},
     "C=fixed:/"},
    {"BindMountsAndBtrfsSubvolumes",
     kKernelMounts +
         "28 1 0:40 /@ / rw,relatime shared:1 - btrfs /dev/sda2 rw,subvol=/@\n"
         "60 28 0:40 /@home /home rw,relatime shared:80 - btrfs /dev/sda2 rw,subvol=/@home\n"
         "61 28 0:40 /@home/ann/data /srv/data rw,relatime shared:80 - btrfs /dev/sda2 rw\n"
         "62 28 0:40 /@ /mnt/again rw,relatime shared:1 - btrfs /dev/sda2 rw\n"
         "63 28 8:33 / /data rw,relatime shared:81 - ext4 /dev/sdc1 rw\n"
         "64 28 8:33 /projects /srv/projects rw,relatime shared:81 - ext4 /dev/sdc1 rw\n",
     {},
     "C=fixed:/ D=fixed:/data E=fixed:/home"},
    {"ContainerOverlayRoot",
     "500 400 0:90 / / rw,relatime - overlay overlay rw,lowerdir=/l,upperdir=/u,workdir=/w\n"
     "501 500 0:91 / /proc rw,nosuid,nodev,noexec - proc proc rw\n"
     "502 500 0:92 / /dev rw,nosuid - tmpfs tmpfs rw,size=65536k,mode=755\n"
     "503 502 0:93 / /dev/pts rw,nosuid,noexec - devpts devpts rw,gid=5\n"
     "504 500 0:94 / /sys ro,nosuid,nodev,noexec - sysfs sysfs ro\n"
     "505 504 0:26 / /sys/fs/cgroup ro,nosuid - cgroup2 cgroup rw\n"
     "506 500 254:1 /var/lib/docker/volumes/v/_data /data rw,relatime - ext4 /dev/vda1 rw\n"
     "507 501 0:92 /null /proc/kcore rw,nosuid - tmpfs tmpfs rw\n"
     "508 500 0:95 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw\n",
     {},
     "C=fixed:/ D=fixed:/data E=ram:/dev"},
    {"ThisKindOfMachine",
     "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
     "23 28 0:22 / /sys rw,relatime - sysfs sysfs rw\n"
     "24 28 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw,size=12331740k,mode=755\n"
     "26 24 0:24 / /dev/shm rw,relatime - tmpfs tmpfs rw,size=24680456k\n"
     "27 24 0:25 / /dev/pts rw,relatime - devpts devpts rw,mode=600,ptmxmode=000\n"
     "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n"
     "29 28 0:26 / /mnt/sandboxing/tools ro,nosuid,nodev,relatime - tmpfs tools ro,size=4k\n"
     "30 27 0:27 / /dev/pts rw,relatime - devpts devpts rw,mode=600,ptmxmode=000\n"
     "31 26 0:28 / /dev/shm rw,relatime - tmpfs tmpfs rw,size=24680456k\n"
     "32 23 0:29 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
     "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
     "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n",
     {},
     "C=fixed:/ D=ram:/mnt/sandboxing/tools"},
    {"RootOnNetwork",
     "1 0 0:20 / / rw - nfs4 server:/root rw\n"
     "2 1 8:1 / /scratch rw - ext4 /dev/sda1 rw\n",
     {},
     "C=fixed:/scratch D=remote:/"},
    {"RootOnRemovableDisk",
     "1 0 8:17 / / rw - ext4 /dev/sdb1 rw\n"
     "2 1 8:1 / /internal rw - ext4 /dev/sda1 rw\n",
     {"8:17"},
     "C=fixed:/internal D=removable:/"},
    {"StackedMountsShowTheTopOne",
     "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
     "2 1 8:2 / /mnt rw - ext4 /dev/sda2 rw\n"
     "3 2 0:40 / /mnt rw - nfs server:/x rw\n",
     {},
     "C=fixed:/ D=remote:/mnt"},
    {"MalformedLinesAndOptionalFieldsAndEscapes",
     "garbage\n"
     "\n"
     "1 0 8:1 / / rw shared:1 master:2 propagate_from:3 - ext4 /dev/sda1 rw\n"
     "2 1 8:2 / /mnt/tab\\011and\\134back rw - ext4 /dev/sda2 rw\n"
     "3 1 8:3 / relative rw - ext4 /dev/sda3 rw\n"
     "4 1 8:4 / /no/separator rw ext4 /dev/sda4 rw\n"
     "5 1 0:50 / /fusebig rw - fuseblk /dev/sdd1 rw\n"
     "6 1 0:51 / /strange rw - weirdfs none rw",
     {},
     "C=fixed:/ D=fixed:/fusebig E=fixed:/mnt/tab\tand\\back"},
    {"DeletedMountPointsAndNewlineInPath",
     "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
     "2 1 8:2 / /mnt/old\\040(deleted) rw - ext4 /dev/sda2 rw\n"
     "3 1 8:3 / /mnt/line\\012break rw - ext4 /dev/sda3 rw\n",
     {},
     "C=fixed:/ D=fixed:/mnt/line\nbreak"},
    {"SelfBindGetsALetter",  // mount --bind /srv /srv: C:'s walk meets the mount at /srv
     "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
     "2 1 8:1 /srv /srv rw - ext4 /dev/sda1 rw\n",
     {},
     "C=fixed:/ D=fixed:/srv"},
    {"SubvolumeMountedAtItsOwnPath",
     "28 1 0:40 /@ / rw - btrfs /dev/sda2 rw,subvol=/@\n"
     "60 28 0:40 /@/srv /srv rw - btrfs /dev/sda2 rw,subvol=/@/srv\n"
     "61 28 0:40 /@home /home rw - btrfs /dev/sda2 rw,subvol=/@home\n",
     {},
     "C=fixed:/ D=fixed:/home E=fixed:/srv"},
    {"SelfBindAlsoBoundElsewhereGetsOneLetter",  // both hidden from C:, one shows it
     "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
     "2 1 8:1 /srv /srv rw - ext4 /dev/sda1 rw\n"
     "3 1 8:1 /srv /mnt/x rw - ext4 /dev/sda1 rw\n"
     "4 1 8:1 /srv/sub /mnt/sub rw - ext4 /dev/sda1 rw\n",
     {},
     "C=fixed:/ D=fixed:/mnt/x"},
    {"BindOfASubtreeAnotherMountHides",  // /disk/inner is covered by a tmpfs
     "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
     "5 1 8:2 / /disk rw - ext4 /dev/sdb rw\n"
     "6 5 0:9 / /disk/inner rw - tmpfs tmpfs rw\n"
     "7 1 8:2 /inner /elsewhere rw - ext4 /dev/sdb rw\n"
     "8 1 8:2 /other /again rw - ext4 /dev/sdb rw\n",
     {},
     "C=fixed:/ D=fixed:/disk E=fixed:/elsewhere F=ram:/disk/inner"},
};

// The last argument names the cases; GoogleTest requires those names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Machines, MountInfoTable, testing::ValuesIn(kTables),
                         RowLabel());

TEST(MountInfo, LettersStopAtZ) {
  std::string text = "1 0 8:0 / / rw - ext4 /dev/sda rw\n";
  // Thirty disks and the root make 31 mounts for 24 letters. Numbering from 10 to 39 keeps every
  // name at two digits, so path order and number order agree.
  for (int i = 0; i < 30; ++i) {
    const std::string n = std::to_string(10 + i);
    // The number is also the device's minor number, which makes each mount a disk of its own; with
    // a shared device they would count as repeated views of one file system and get a single
    // letter.
    text += n + " 1 9:" + n + " / /mnt/d" + n + " rw - ext4 /dev/x rw\n";
  }
  const DriveTable table = DriveTable::FromMountInfo(text, nullptr);
  // An ASSERT, since back() below must not be called on an empty list. The seven mounts from
  // /mnt/d33 to /mnt/d39 are left without a letter.
  ASSERT_EQ(table.Drives().size(), 24u);
  EXPECT_EQ(table.Drives().back().letter, 'Z');
  // The root has C:, so D: to Z: are 23 letters for /mnt/d10 onwards, and the last of them falls
  // to number 10 + 22 = 32.
  EXPECT_EQ(table.Drives().back().mountPath, "/mnt/d32");
  // Bit 0 stands for A:, so C: to Z: are bits 2 to 25.
  EXPECT_EQ(table.Mask(), 0x03FFFFFCu);  // C: to Z:, never A: or B:
}

TEST(MountInfo, FileBindMountsGetNoLetter) {
  const std::string text =
      "1 0 0:90 / / rw - overlay overlay rw\n"
      "2 1 254:1 /var/lib/docker/containers/abc/hosts /etc/hosts rw - ext4 /dev/vda1 rw\n"
      "3 1 254:1 /var/lib/docker/volumes/v/_data /data rw - ext4 /dev/vda1 rw\n";
  // Answers in place of the file system, so /etc/hosts need not be looked at. Both bind mounts are
  // on 254:1 but show separate subtrees, which leaves this answer as what tells them apart.
  const auto isDirectory = [](const std::string& path) { return path != "/etc/hosts"; };
  EXPECT_EQ(Describe(DriveTable::FromMountInfo(text, nullptr, isDirectory)),
            "C=fixed:/ D=fixed:/data");
}

TEST(MountInfo, RemovableLookupGetsTheDeviceNumberAndDrivesKeepTheMountId) {
  // Collects what the lookup is asked for; being a set, it does not mind the same device being
  // asked for twice.
  std::set<std::string> asked;
  const auto removable = [&](const std::string& dev) {
    asked.insert(dev);
    return false;
  };
  const DriveTable table =
      DriveTable::FromMountInfo("71 0 259:3 / / rw - ext4 /dev/nvme0n1p3 rw\n", removable);
  // The lookup must receive the major:minor pair alone, not the source /dev/nvme0n1p3, and no
  // other device.
  EXPECT_EQ(asked, std::set<std::string>{"259:3"});
  ASSERT_EQ(table.Drives().size(), 1u);
  EXPECT_EQ(table.Drives()[0].mountId, 71u);  // the root must be the root of mount 71
}

TEST(DriveTableObject, KeepsLetterOrderAndDropsBadOrRepeatedLetters) {
  // Given out of order on purpose, with E twice and a '?' that is no drive letter.
  const DriveTable table({{'E', DRIVE_FIXED, "/e"},
                          {'C', DRIVE_FIXED, "/c"},
                          {'E', DRIVE_REMOTE, "/e2"},
                          {'?', DRIVE_FIXED, "/q"}});
  // C: is sorted ahead of E:, and the first entry for a letter wins, so /e stays and /e2 is
  // dropped.
  EXPECT_EQ(Describe(table), "C=fixed:/c E=fixed:/e");
  // The bit number is the letter's distance from 'A': 2 for C and 4 for E. The dropped entries
  // leave no bit behind.
  EXPECT_EQ(table.Mask(), (1u << 2) | (1u << 4));
  // A letter without a drive yields null, so callers have to test the result before using it.
  EXPECT_EQ(table.Find('D'), nullptr);
  ASSERT_NE(table.Find('E'), nullptr);
  EXPECT_EQ(table.Find('E')->mountPath, "/e");
}

}  // namespace

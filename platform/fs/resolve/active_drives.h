// The drive table the file services consult right now, and the open root of each drive.
//
// Either a table installed by InstallDriveTable, or the system table, read from the
// mount table when first needed and again at every RefreshActiveDrives. The roots are
// opened once per table (O_PATH, no symlink on the mount path followed, and for a system
// drive only the root of its own mount) and kept until the table is replaced; only fixed
// drives' roots are ever opened.
#pragma once

#include "platform/fs/drives/drive_table.h"

// The active table (with the system table: as last read; read now if never read).
const DriveTable& ActiveDrives();

// With the system table, re-reads the mount table and keeps the roots that did not change.
void RefreshActiveDrives();

// The open root directory of fixed drive `letter` ('A' to 'Z'; 'a' to 'z' also name it),
// or -1 when the letter has no drive, the drive is not fixed (its root is never opened or
// stat'ed: a stalled server must not hold anything up), or its root cannot be opened.
// Owned by the table.
int DriveRootFd(char letter);

// Like DriveRootFd, but first drops a cached root whose directory has been removed.
int FreshDriveRootFd(char letter);

// True when the open root of fixed drive `letter` is the root of a mount that shows its
// whole file system (mountinfo: root "/", mounted at the drive's path), so that every
// directory of that mount lies beneath the drive's root (README S9).
bool RootIsAWholeMount(char letter);

// True when listings of drive `letter` may be reused: it is fixed, its root is open, and its
// file system tells every change of a directory by its ctime (reuse_file_systems.h), as its
// table's type names it or, where the table names none, as statfs of its root tells.
bool ListingsReusableOn(char letter);

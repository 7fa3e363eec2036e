// The switches of the safety boundary, for tests (and the benchmark) alone: the product
// includes no testing.h. The three choices are read by every thread that resolves, the
// read-ahead readers included, so each is atomic.
#pragma once

#include "platform/fs/drives/drive_table.h"

// Chooses openat2 (the default, when the kernel has it) or the component-wise walk, for
// tests that cover both (safe_resolve.h). Where the kernel lacks openat2 (ENOSYS) or a
// seccomp filter refuses it (EPERM), the walk is taken on its own.
void UseOpenat2(bool enabled);

// Chooses how a read-ahead reader opens a directory to read (safe_resolve.h,
// OpenDirectoryToRead): 1 one openat2 of it, 0 the checked handle and "." of it, -1 (the
// default) as the running kernel allows.
void UseOneOpenToRead(int choice);

// Chooses statx (the default) or the thread's own fdinfo alone for mount ids, for tests that
// cover both (mount_id.h).
void UseStatxMountId(bool enabled);

// Makes listings treat every entry as DT_UNKNOWN, as a file system without entry types
// does, so the fallback is walked like the common path (entry_type.h).
void IgnoreEntryTypes(bool ignored);

// Makes `table` the active table for every file service (temp directories; active_drives.h).
// Listing thread only.
void InstallDriveTable(DriveTable table);
// Returns to the system table, read from /proc/self/mountinfo (the product's default).
// Listing thread only.
void UseSystemDriveTable();

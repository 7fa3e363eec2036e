// The machine's own drive table: /proc/self/mountinfo and the sysfs removable flags.
#pragma once

#include <string>

#include "platform/fs/drive_table.h"

// True when /sys/dev/block/MAJ:MIN (or, for a partition, its parent disk) is removable.
bool IsSystemDeviceRemovable(const std::string& majorMinor);

// Builds the table from the current /proc/self/mountinfo; an empty table when unreadable.
DriveTable ReadSystemDriveTable();

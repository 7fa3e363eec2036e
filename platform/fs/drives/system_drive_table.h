// The machine's own drive table: /proc/self/mountinfo and the sysfs removable flags.
#pragma once

#include <string>

#include "platform/fs/drives/drive_table.h"

// True when /sys/dev/block/MAJ:MIN (for a partition, its parent disk), or a device it is
// built on (an encrypted or mapped volume's underlying disk), is removable.
bool IsSystemDeviceRemovable(const std::string& majorMinor);
// The same over the sysfs tree mounted at `sysRoot` (tests give a sample tree).
bool IsDeviceRemovableIn(const std::string& sysRoot, const std::string& majorMinor);

// Builds the table from the current /proc/self/mountinfo; an empty table when unreadable.
DriveTable ReadSystemDriveTable();

// Installs a drive table of fixture directories for one test and an empty one after it.
#pragma once

#include <vector>

#include "platform/fs/base/file_services.h"
#include "platform/fs/drives/drive_table.h"
#include "platform/fs/resolve/testing.h"

class FixtureDrives {
 public:
  explicit FixtureDrives(std::vector<Drive> drives) {
    InstallDriveTable(DriveTable(std::move(drives)));
  }
  ~FixtureDrives() { InstallDriveTable(DriveTable{}); }
  FixtureDrives(const FixtureDrives&) = delete;
  FixtureDrives& operator=(const FixtureDrives&) = delete;
};

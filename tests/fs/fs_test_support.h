// Shared pieces of the file-system suite: a fixture whose drive C: is a temp tree, and
// listing helpers that return entries sorted, directories marked with a trailing "/".
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/fs/base/file_services.h"
#include "platform/fs/drives/drive_table.h"
#include "platform/fs/resolve/testing.h"
#include "tests/support/temp_tree.h"

// Every entry of a listing in the order it came, "name" or "name/" for a directory;
// nullopt when FindFirstFileA fails.
std::optional<std::vector<std::string>> ListInOrder(const std::string& pattern);

// The same entries, sorted.
std::optional<std::vector<std::string>> ListSorted(const std::string& pattern);

// Drive C: (fixed) is `tree` for the test; an empty table is put back afterwards.
class DriveFixture : public testing::Test {
 protected:
  void SetUp() override { InstallDriveTable(DriveTable({{'C', DRIVE_FIXED, m_tree.Root()}})); }
  void TearDown() override { InstallDriveTable(DriveTable{}); }

  TempTree m_tree;     // the drive's root
  TempTree m_outside;  // a tree off every drive, the target of escaping symlinks
};

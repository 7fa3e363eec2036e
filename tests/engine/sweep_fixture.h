// A test fixture: one temp tree as fixed drive C:, a sweep state and a recording host.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sweep.h"
#include "tests/engine/fixture_drives.h"
#include "tests/engine/recording_host.h"
#include "tests/support/temp_tree.h"

class SweepFixture : public testing::Test {
 protected:
  // Sweeps for `typed` over the drive table (C: over `tree` unless UseDrives was called).
  std::int32_t Sweep(const std::string& typed) {
    if (!m_drives) UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}});
    m_state.m_strFileName = typed;
    return SweepDrives(m_state, m_host);
  }
  void UseDrives(std::vector<Drive> drives) {
    m_drives.reset();
    m_drives = std::make_unique<FixtureDrives>(std::move(drives));
  }

  TempTree      m_tree;   // drive C:
  SweepState    m_state;  // confirm on, wipe off
  RecordingHost m_host;   // answers No unless told

 private:
  std::unique_ptr<FixtureDrives> m_drives;  // the installed table
};

// Concatenates, for each name of `order`, the lines given for it (names without lines
// add nothing): the expected log of one listing in the directory's own order.
inline std::vector<std::string> InOrder(
    const std::vector<std::string>& order,
    const std::vector<std::pair<std::string, std::vector<std::string>>>& lines) {
  std::vector<std::string> out;
  for (const std::string& name : order)
    for (const auto& [key, value] : lines)
      if (key == name) out.insert(out.end(), value.begin(), value.end());
  return out;
}

// Appends `more` to `lines`.
inline void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// Open file descriptors of this process.
inline int OpenFdCount() {
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  while (dir != nullptr && readdir(dir) != nullptr) ++count;
  if (dir != nullptr) closedir(dir);
  return count;
}

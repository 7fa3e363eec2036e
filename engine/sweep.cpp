// The sweep of all drives: the drive mask walked from A: upward.
#include "engine/sweep.h"

#include "engine/root_scan.h"
#include "platform/fs/base/file_services.h"

std::int32_t SweepDrives(SweepState& state, SweepHost& host) {
  char root[] = "?:\\";  // the root text; its first byte becomes each drive's letter
  std::int32_t count = 0;

  DWORD mask = GetLogicalDrives();
  for (int i = 0; mask != 0; ++i, mask >>= 1) {
    if ((mask & 1) == 0) continue;
    root[0] = static_cast<char>('A' + i);
    if (state.m_bCancel == 0 && ScanDrive(state, host, root)) ++count;
  }
  return count;
}

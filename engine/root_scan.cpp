// The root scan: one listing of "X:\*.*", held open through every walk and pump below it.
#include "engine/root_scan.h"

#include <cstring>
#include <string>

#include "engine/listing.h"
#include "engine/match_handling.h"
#include "engine/name_compare.h"
#include "engine/walk_tree.h"
#include "platform/fs/base/file_services.h"

namespace {

// Handles one root entry: a directory is walked, a file shown and compared.
void HandleRootEntry(SweepState& state, SweepHost& host, const char* rootText,
                     WIN32_FIND_DATAA& data) {
  std::string fullPath = std::string(rootText) + data.cFileName;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ScanDirectory(state, host, fullPath.c_str());
    return;
  }
  if (fullPath.size() + 1 > static_cast<size_t>(MAX_PATH)) return;  // left out: too long

  host.SetStatusText(data.cFileName);
  if (NamesMatch(data.cFileName, state.m_strFileName))
    HandOverMatch(state, host, data, fullPath.c_str());
}

}  // namespace

bool ScanDrive(SweepState& state, SweepHost& host, const char* rootText) {
  if (GetDriveTypeA(rootText) != DRIVE_FIXED) return false;

  std::string pattern = std::string(rootText) + "*.*";
  WIN32_FIND_DATAA data;
  Listing listing(FindFirstFileA(pattern.c_str(), &data));
  if (!listing.IsOpen()) return true;

  // first entry, no pump
  HandleRootEntry(state, host, rootText, data);

  // later entries
  while (FindNextFileA(listing.Handle(), &data)) {
    host.PumpEvents();
    if (state.m_bCancel != 0) return false;
    HandleRootEntry(state, host, rootText, data);
  }
  return true;
}

// The two-pass walk and its entry from the root scan.
#include "engine/walk_tree.h"

#include <cstring>

#include "engine/listing.h"
#include "engine/match_handling.h"
#include "engine/name_compare.h"
#include "platform/fs/base/file_services.h"
#include "platform/verify.h"

namespace {

constexpr const char* kPatternTail    = kEveryEntryPattern;        // appended to a directory path
constexpr size_t      kPatternTailLen = kEveryEntryPatternLength;  // 4 bytes
constexpr size_t      kMaxPathLen     = MAX_PATH - 1;              // longest path, no terminator

// True when a directory path of `len` bytes leaves room for its listing pattern.
bool PatternFits(size_t len) { return len + kPatternTailLen <= kMaxPathLen; }

// True for the names "." and "..", by exact bytes.
bool IsDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool IsDirectory(const WIN32_FIND_DATAA& data) {
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// One level of the walk: D's pattern, the full path of the entry at hand, one record.
class WalkLevel {
 public:
  WalkLevel(const char* dirPath, size_t dirLen) : m_dirLen(dirLen) {
    std::memcpy(m_pattern, dirPath, dirLen);
    std::memcpy(m_pattern + dirLen, kPatternTail, kPatternTailLen + 1);
    std::memcpy(m_fullPath, dirPath, dirLen);
    m_fullPath[dirLen] = '\\';
  }

  // Puts the record's name after "D\" and returns the full path's length, or 0 when the
  // entry is left out (its full path, or for a directory its pattern, would not fit).
  size_t TakeEntry() {
    size_t nameLen = std::strlen(m_data.cFileName);
    size_t len     = m_dirLen + 1 + nameLen;
    if (len > kMaxPathLen) return 0;
    if (IsDirectory(m_data) && !PatternFits(len)) return 0;
    std::memcpy(m_fullPath + m_dirLen + 1, m_data.cFileName, nameLen + 1);
    return len;
  }

  void Examine(SweepState& state, SweepHost& host);
  void Descend(SweepState& state, SweepHost& host);

 private:
  size_t           m_dirLen;              // length of D's path
  char             m_pattern[MAX_PATH];   // "D\*.*"
  char             m_fullPath[MAX_PATH];  // "D\" followed by the entry's name
  WIN32_FIND_DATAA m_data;                // the entry at hand
};

// First pass: every entry shown by its full path and compared.
void WalkLevel::Examine(SweepState& state, SweepHost& host) {
  Listing listing(FindFirstFileA(m_pattern, &m_data));
  if (!listing.IsOpen()) return;
  do {
    if (state.m_bCancel != 0) return;  // stopped: no further entry
    if (IsDotEntry(m_data.cFileName)) continue;
    if (TakeEntry() == 0) continue;
    host.SetStatusText(m_fullPath);
    if (NamesMatch(m_data.cFileName, state.m_strFileName))
      HandOverMatch(state, host, m_data, m_fullPath);
  } while (FindNextFileA(listing.Handle(), &m_data));
}

// Second pass: every subdirectory walked, then given the removal test.
void WalkLevel::Descend(SweepState& state, SweepHost& host) {
  Listing listing(FindFirstFileA(m_pattern, &m_data));
  if (!listing.IsOpen()) return;
  do {
    if (state.m_bCancel != 0) return;  // stopped: no further descent
    if (!IsDirectory(m_data) || IsDotEntry(m_data.cFileName)) continue;
    size_t len = TakeEntry();
    if (len == 0) continue;
    WalkTree(state, host, m_fullPath);

    // removal test, never after a stop
    if (state.m_bCancel != 0) return;
    const std::string& target = state.m_strFileName;
    if (target.size() == len && std::memcmp(target.data(), m_fullPath, len) == 0)
      RemoveDirectoryA(m_fullPath);
  } while (FindNextFileA(listing.Handle(), &m_data));
}

}  // namespace

void ScanDirectory(SweepState& state, SweepHost& host, const char* fullPath) {
  size_t len = std::strlen(fullPath);
  if (!PatternFits(len)) return;  // left out: its listing pattern would not fit
  char path[MAX_PATH];
  std::memcpy(path, fullPath, len + 1);
  WalkTree(state, host, path);
}

void WalkTree(SweepState& state, SweepHost& host, const char* dirPath) {
  size_t len = std::strlen(dirPath);
  TOLVANE_ASSERT(PatternFits(len), "callers check that the pattern fits");
  if (!PatternFits(len)) return;  // a path this long is never listed
  WalkLevel level(dirPath, len);
  level.Examine(state, host);
  level.Descend(state, host);
}

// The parser of /proc/self/mountinfo: one decoded entry per line.
#include "platform/fs/drives/mount_entry.h"

#include <cstdlib>

namespace {

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// Splits one line at blanks (mountinfo fields never hold a raw blank).
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    std::size_t end = pos;
    while (end < line.size() && line[end] != ' ') ++end;
    if (end > pos) fields.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

// Fills `entry` from one line; false when the line does not have the mountinfo shape.
bool ParseLine(std::string_view line, MountEntry* entry) {
  const std::vector<std::string_view> f = SplitFields(line);
  // id parent maj:min root mountpoint options [optional...] - fstype source superoptions
  if (f.size() < 9) return false;
  std::size_t sep = 6;
  while (sep < f.size() && f[sep] != "-") ++sep;
  if (sep + 2 >= f.size()) return false;
  if (f[2].find(':') == std::string_view::npos) return false;
  entry->id = std::strtoull(std::string(f[0]).c_str(), nullptr, 10);
  entry->device = std::string(f[2]);
  entry->root = UnescapeMountField(f[3]);
  entry->mountPath = UnescapeMountField(f[4]);
  entry->fsType = UnescapeMountField(f[sep + 1]);
  entry->source = UnescapeMountField(f[sep + 2]);
  if (sep + 3 < f.size()) entry->superOptions = UnescapeMountField(f[sep + 3]);
  return !entry->mountPath.empty() && entry->mountPath[0] == '/';
}

}  // namespace

std::string UnescapeMountField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool escape = field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) &&
                        IsOctal(field[i + 2]) && IsOctal(field[i + 3]);
    if (escape) {
      const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
      out.push_back(static_cast<char>(value & 0xFF));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> entries;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    MountEntry entry;
    if (ParseLine(text.substr(pos, end - pos), &entry)) entries.push_back(std::move(entry));
    pos = end + 1;
  }
  return entries;
}

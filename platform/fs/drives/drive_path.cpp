// Drive paths ("X:\a\b") split into their letter and a relative Linux path, or refused.
#include "platform/fs/drives/drive_path.h"

#include <cstring>

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsUsableComponent(std::string_view c) {
  // README S2: no component leads out of the directory it is in
  return !c.empty() && c != "." && c != ".." && c.find('/') == std::string_view::npos;
}

}  // namespace

bool ParseDrivePath(std::string_view path, DrivePath* out) {
  if (path.size() < 3 || path.size() > static_cast<std::size_t>(MAX_PATH - 1)) return false;
  if (!IsLetter(path[0]) || path[1] != ':' || path[2] != '\\') return false;
  DrivePath result;
  result.letter = static_cast<char>(path[0] >= 'a' ? path[0] - 'a' + 'A' : path[0]);
  std::string_view rest = path.substr(3);
  while (!rest.empty()) {
    const std::size_t cut = rest.find('\\');
    const std::string_view component = rest.substr(0, cut);
    if (!IsUsableComponent(component)) return false;
    if (!result.relative.empty()) result.relative.push_back('/');
    result.nameStart = result.relative.size();
    result.relative.append(component);
    if (cut == std::string_view::npos) break;
    rest = rest.substr(cut + 1);
    if (rest.empty()) return false;  // a trailing backslash leaves an empty component
  }
  *out = std::move(result);
  return true;
}

bool ParseDrivePath(LPCSTR path, DrivePath* out) {
  if (!path) return false;
  const std::size_t length = ::strnlen(path, MAX_PATH);
  if (length >= static_cast<std::size_t>(MAX_PATH)) return false;
  return ParseDrivePath(std::string_view(path, length), out);
}

std::string ParentOf(const DrivePath& path) {
  return path.nameStart == 0 ? std::string() : path.relative.substr(0, path.nameStart - 1);
}

std::string NameOf(const DrivePath& path) { return path.relative.substr(path.nameStart); }

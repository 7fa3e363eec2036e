// Translation of a drive path ("X:\a\b") into its drive letter and a relative Linux path.
//
// Only "X:\" followed by backslash-separated components is a drive path. A component that
// is empty, "." or "..", or holds a "/", and a text of MAX_PATH bytes or more (no room for
// the terminator), name nothing: such a path does not exist.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

struct DrivePath {
  char        letter = 0;   // the drive letter, upper case
  std::string relative;     // "a/b" below the drive root; empty for the root itself
  std::size_t nameStart = 0;  // offset in `relative` where the last component begins
};

// Reads a drive path of at most MAX_PATH - 1 bytes; false when it names nothing.
bool ParseDrivePath(std::string_view path, DrivePath* out);

// Reads a zero-terminated drive path, never looking past MAX_PATH bytes; false as above.
bool ParseDrivePath(LPCSTR path, DrivePath* out);

// The parent directory ("a") and last component ("b") of a non-root path ("a/b").
std::string ParentOf(const DrivePath& path);
std::string NameOf(const DrivePath& path);

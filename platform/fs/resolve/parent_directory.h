// The safely opened directory that holds the entry a drive path names.
#pragma once

#include <string>

#include "platform/fs/base/unique_fd.h"
#include "platform/win_types.h"

// An entry named by a drive path: its open parent directory (O_PATH) and its own name.
struct ParentAndName {
  UniqueFd    parent;  // the directory holding the entry; invalid when it cannot be reached
  std::string name;    // the entry's name inside it
};

// Opens the parent of a non-root drive path without following symlinks or crossing mounts;
// `parent` is invalid when the path is not a drive path, is a root, or cannot be reached.
ParentAndName OpenParent(LPCSTR path);

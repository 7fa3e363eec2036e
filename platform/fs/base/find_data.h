// The listing record that FindFirstFileA and FindNextFileA fill, one entry at a time.
#pragma once

#include "platform/win_types.h"

constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;  // the entry is a directory (never a symlink)
constexpr DWORD FILE_ATTRIBUTE_NORMAL    = 0x80;  // any other entry

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;    // FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL
  DWORD nFileSizeHigh;       // size, upper 32 bits; valid after LoadFindDataSize
  DWORD nFileSizeLow;        // size, lower 32 bits; valid after LoadFindDataSize
  char  cFileName[MAX_PATH]; // the entry's own name, zero-terminated, never a path
  int   listingId;           // layer-private: the id of the open listing that filled it, -1 if none
};

// Fills nFileSizeHigh and nFileSizeLow of a record fetched from a listing that is still
// open (listings do not stat every entry: the size is looked up only when asked for).
// The size is that of the entry itself, never of a symlink's target. An entry that has
// vanished, or a record whose listing is closed, gets size 0 and FALSE.
BOOL LoadFindDataSize(WIN32_FIND_DATAA* data);

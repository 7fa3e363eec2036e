// Whether this process may delete an entry from its directory, asked before anything is
// changed: the directory writable and searchable for the process, no sticky-bit ownership
// rule against it, and no immutable or append-only flag on the directory.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// The ownership rule of a sticky directory (S_ISVTX in `dir`): an entry may be deleted only
// by the owner of the entry, the owner of the directory, or a process that may override
// file ownership (`mayOverrideOwner`, CAP_FOWNER). Always true without the sticky bit.
bool StickyRuleAllows(const struct stat& dir, const struct stat& entry, uid_t euid,
                      bool mayOverrideOwner);

// True when this process may delete the entry whose status is `entry` from the directory
// open as `dirFd` (O_PATH will do) whose status is `dir`. False when it cannot be told.
bool MayDeleteEntry(int dirFd, const struct stat& dir, const struct stat& entry);

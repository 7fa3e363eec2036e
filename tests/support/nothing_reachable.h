// The check that a drive path leads nowhere the file services may change: delete,
// remove-directory and create-always are all refused there.
#pragma once

#include <gtest/gtest.h>

// Success when DeleteFileA(file), RemoveDirectoryA(dir) and CreateFileA(file, CREATE_ALWAYS)
// are each refused (in that order); otherwise a failure naming each service that went
// through. `file` names a file and `dir` an empty directory behind what the drive must
// not reach (a symlink, another mount).
testing::AssertionResult NothingReachable(const char* file, const char* dir);

// The change observer's switch, for tests alone: the product includes no testing.h and
// installs no observer (change_observer.h).
#pragma once

#include <functional>

#include "platform/fs/change/change_observer.h"

using ChangeObserver = std::function<void(FileChange change, LPCSTR path)>;

void ObserveChanges(ChangeObserver observer);  // replaces the current one

// `observer` runs inside CreateFileA between its checks of an existing file it is to empty
// and its open of that file, where a file swapped in or a mount placed over the name would
// fall (a race a test must place deterministically); it gets the drive path; nullptr
// removes it.
void ObserveEmptyChecked(ChangeObserver observer);

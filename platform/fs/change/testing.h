// The change observer's switch, for tests alone: the product includes no testing.h and
// installs no observer (change_observer.h).
#pragma once

#include <functional>

#include "platform/fs/change/change_observer.h"

using ChangeObserver = std::function<void(FileChange change, LPCSTR path)>;

void ObserveChanges(ChangeObserver observer);  // replaces the current one

// `hook` runs inside CreateFileA between the check of an existing file and its open, where a
// file swapped in by someone else would fall; nullptr removes it.
void BetweenCheckAndOpen(std::function<void()> hook);

// The change observer's switch, for tests alone: the product includes no testing.h and
// installs no observer (change_observer.h).
#pragma once

#include <functional>

#include "platform/fs/change/change_observer.h"

using ChangeObserver = std::function<void(FileChange change, LPCSTR path)>;

void ObserveChanges(ChangeObserver observer);  // replaces the current one

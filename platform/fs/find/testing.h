// The listing services' watch, for tests alone: the product includes no testing.h.
#pragma once

#include <functional>

// `watcher` is called with the pattern of every FindFirstFileA, before it is opened, on the
// listing thread; nullptr stops it.
void WatchListings(std::function<void(const char* pattern)> watcher);

// The walk of a top-level directory's tree: two passes over each directory, depth first.
//
//   WalkTree(D)
//     pass 1  list D\*.*   each entry but "." and "..": status text, name test, hand-over
//     pass 2  list D\*.*   each subdirectory S: WalkTree(S), then the removal test of S
//
// Each level holds its listing pattern and the entry's full path in fixed MAX_PATH buffers
// beside one listing record, and allocates nothing per entry. An entry whose full path, or
// a directory whose listing pattern, would not fit in MAX_PATH is left out: not shown, not
// compared, not walked. The walk never pumps events. It tests the cancel flag before each
// entry of either pass and before each descent: once it is set, the walk unwinds without
// examining another entry, and no removal test runs.
//
// What the file layer may rely on (its read-ahead predicts the walk from this, and its
// listing reuse serves the second pass; platform/fs/cache/read_ahead.h):
//   order     a drive's directories get their first listing depth first, each directory
//             before anything below it and its subdirectories in the order its own listing
//             yielded them; the drive's root listing stays open through all of it
//   patterns  every listing below a root is the directory's path followed by
//             kEveryEntryPattern ("\*.*", platform/fs/base/file_services.h); a directory
//             whose path and pattern would not fit in MAX_PATH is neither listed nor walked
//   passes    each directory is listed exactly twice, and its second listing (pass 2) is
//             the very next listing opened after its first one closed, with the same text;
//             of its second listing the walk uses the subdirectories alone (the layer may
//             yield only those, with "." and "..")
// A change to any of these shows in tests/engine/read_ahead_walk_test.cpp.
#pragma once

#include "engine/sweep.h"

// Walks the top-level directory whose full path ("C:\Work") is given: copies the path into
// a MAX_PATH buffer and walks it. Its own name is never compared and it is never removed.
void ScanDirectory(SweepState& state, SweepHost& host, const char* fullPath);

// Walks the directory `dirPath` (at most MAX_PATH bytes with the terminator) and everything
// below it. A listing that cannot be opened counts as empty.
void WalkTree(SweepState& state, SweepHost& host, const char* dirPath);

// A model of the sweep, written from what the sweep promises alone and kept small: every
// fixed drive in letter order, its root listed once (a pump before each entry after the
// first), each directory below it in two passes (every entry shown by its full path and
// compared; then every subdirectory walked and given the removal test), each match counted,
// asked about when Confirm is on, and a file deleted when the answer is Yes. It predicts a
// RecordingHost's log line by line and what is left on disk, for trees of plain files and
// directories with short names.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

// One entry of a modelled tree, its entries in the directory's own listing order.
struct ModelEntry {
  std::string             name;
  bool                    directory = false;
  bool                    gone = false;  // deleted or removed by the modelled sweep
  std::vector<ModelEntry> entries;
};

// One drive of the model: its letter, type and root directory's entries.
struct ModelDrive {
  char       letter;
  UINT       type;
  ModelEntry root;
};

// Reads the directory `path` (absolute) as the model holds it, in the order its own
// listing yields the entries.
ModelEntry ReadModelTree(const std::string& path);

// What the model says a sweep for `typed` does: the host's log and, in `drives`, what is
// gone afterwards. `answer(n)` is the answer to the n-th question (0-based).
std::vector<std::string> ModelSweep(std::vector<ModelDrive>& drives, const std::string& typed,
                                    bool confirm, const std::function<bool(int)>& answer);

// Every path left below `root`, '/'-separated and relative, sorted.
std::vector<std::string> ModelPathsLeft(const ModelEntry& root);

// Clips for the reader and animation tests, built with the clip writer: a small valid
// clip, and one malformed file for each way a clip can be wrong.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "tests/support/row_label.h"
#include "tools/avi/avi_rle8_writer.h"

// Random-looking frame of w x h with runs, colours below `colours`.
avi_tool::IndexedFrame RandomFrame(int w, int h, std::uint32_t seed, int colours);

// 3 frames of 7 x 5 (an odd width, so absolute blocks pad), 16 colours, 100 ms a frame.
avi_tool::Rle8Clip SmallClip();

// The small clip's file with one frame of the given codes instead.
avi_tool::Bytes WithFrame(avi_tool::Bytes codes, int width = 7, int height = 5);

// One malformed file.
struct BadClip {
  const char* name;                      // what is wrong
  std::function<avi_tool::Bytes()> make;  // the file
};
const std::vector<BadClip>& BadClips();   // every case
TOLVANE_ROW_PRINTS_ITS_LABEL(BadClip)

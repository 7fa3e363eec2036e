// Wipe steps that record their calls instead of touching a file, with failures on demand.
//
// Events: "open", "write <count>", "rewind", "close", "remove"; a run of the same event is
// kept once with its repeat count, so a pass of 80,000 chunks stays a few lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/wipe.h"

struct StepRecorder {
  StepRecorder();   // becomes the recorder the steps report to
  ~StepRecorder();  // stops recording

  // The events, a repeated run written "<event> x<repeat>".
  std::vector<std::string> Events() const;

  bool          m_openFails   = false;  // open returns INVALID_HANDLE_VALUE
  int           m_failWriteAt = 0;      // the write call (1-based) that fails; 0: none
  bool          m_removeFails = false;  // remove returns false
  DWORD         m_removeError = 0;      // the last error a failing remove sets; 0: none
  int           m_writes      = 0;      // write calls so far
  std::uint64_t m_written     = 0;      // counts of all write calls, summed in 64 bits
  std::vector<std::pair<std::string, long>> m_runs;  // events with their repeat counts

  static const WipeSteps kSteps;  // the recording steps
};

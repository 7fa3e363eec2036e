// The sweep's shared state, the host interface through which the engine reaches its
// window, and the sweep of every drive.
//
//   SweepDrives ── each fixed drive ──> ScanDrive      (root_scan.h)
//                                        ├─ root file ─> status, name test, hand-over
//                                        └─ root dir ──> ScanDirectory -> WalkTree
//                                                                     (walk_tree.h)
//   hand-over: ConfirmMatch, then ActOnMatch when the answer is yes   (match_handling.h)
//
// Stopping: once m_bCancel is 1 no match is acted on. The walk tests it before each entry
// and each descent and unwinds; the root scan tests it after each pump; the sweep before
// each drive. Right before each hand-over the host looks for a waiting stop request.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"

// The sweep fields the main dialog holds for the life of its window; the engine reads and
// writes them in place.
struct SweepState {
  std::string  m_strFileName;     // typed text: name to look for, or a full path to remove
  BYTE         m_bWipe = 0;       // 1: wipe a matched file instead of a plain delete
  BYTE         m_bConfirm = 1;    // 1: ask before acting on a match
  BYTE         m_bProceed = 0;    // decision for the current match: 1 act, 0 leave it
  BYTE         m_bCancel = 0;     // 1: a stop was requested; nothing more is acted on
  BYTE         m_bSearching = 0;  // 1: a sweep is running (the dialog's own use)
  std::int32_t m_nFound = 0;      // matches counted in the current sweep
};

// The engine's window: five operations and the stop check, called on the sweep's own
// thread. None may throw.
class SweepHost {
 public:
  virtual ~SweepHost() = default;

  // Shows `text` in the status line in place of the previous text.
  virtual void SetStatusText(const char* text) = 0;
  // Shows `count` as a signed decimal number in the found counter.
  virtual void ShowFoundCount(std::int32_t count) = 0;
  // Asks `text` under `caption` with Yes and No, modal; true only for Yes.
  virtual bool AskConfirmation(const std::string& text, const char* caption) = 0;
  // Dispatches every pending window event and returns once none is left; never waits.
  virtual void PumpEvents() = 0;
  // Adds one outcome row at the top of the results list; true when the row was added.
  // `reason`: why a failed delete failed, in the system's words ("Permission denied");
  // empty for a deleted file, or when the failed call told no reason.
  virtual bool AddResultRow(std::string path, std::string action, BYTE ok, std::string reason) = 0;
  // Lets a stop request that already waits for the window take effect now (it sets
  // m_bCancel); handles no other input and never waits. Called right before each hand-over
  // of a match. A host without a window has nothing to look for.
  virtual void CheckStopRequest() {}
};

// Sweeps the drives of the active drive table in letter order, scanning each fixed drive
// while no cancel is requested. Returns the number of drives whose root scan ran to its end.
std::int32_t SweepDrives(SweepState& state, SweepHost& host);

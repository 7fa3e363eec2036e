// A SweepHost for tests: logs every call in order as one line, with hooks to act mid-sweep.
//
// Log lines:
//   status <text>                       SetStatusText
//   found <n>                           ShowFoundCount
//   ask <text>|<caption>                AskConfirmation
//   pump                                PumpEvents
//   row <path>|<action>|<flag>          AddResultRow
// A row's reason is not logged: it goes to m_reasons, one per row in order.
// CheckStopRequest is not logged (it comes before every hand-over); it is counted and
// runs onCheck.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/sweep.h"

class RecordingHost : public SweepHost {
 public:
  void SetStatusText(const char* text) override;
  void ShowFoundCount(std::int32_t count) override;
  bool AskConfirmation(const std::string& text, const char* caption) override;
  void PumpEvents() override;
  bool AddResultRow(std::string path, std::string action, BYTE ok, std::string reason) override;
  void CheckStopRequest() override;

  // The lines of one kind only ("status", "row", ...), prefix removed.
  std::vector<std::string> Lines(const std::string& kind) const;

  std::vector<std::string>          m_log;               // every call, in order
  std::vector<std::string>          m_reasons;           // each row's reason, in order
  bool                              m_answer = false;    // AskConfirmation's answer
  int                               m_pumps = 0;         // PumpEvents calls so far
  std::function<void(int pump)>     m_onPump;            // runs inside PumpEvents (1-based)
  std::function<void(const std::string&)> m_onStatus;    // runs inside SetStatusText
  std::function<void(const std::string&)> m_onAsk;       // runs before the answer is given
  int                               m_checks = 0;        // CheckStopRequest calls so far
  std::function<void(int check)>    m_onCheck;           // runs inside CheckStopRequest (1-based)
};

// A question text as match handling words it for `path`.
std::string Question(const std::string& path);

// RecordingHost: the log and the hooks.
#include "tests/engine/recording_host.h"

// Each call appends its line to m_log or raises its counter before running its hook, so a hook
// that reads the host already sees the current call. Tests set m_answer and the hooks before the
// sweep, then read m_log directly or through Lines.
void RecordingHost::SetStatusText(const char* text) {
  m_log.push_back(std::string("status ") + text);
  if (m_onStatus) m_onStatus(text);
}

void RecordingHost::ShowFoundCount(std::int32_t count) {
  m_log.push_back("found " + std::to_string(count));
}

bool RecordingHost::AskConfirmation(const std::string& text, const char* caption) {
  m_log.push_back("ask " + text + "|" + caption);
  if (m_onAsk) m_onAsk(text);
  return m_answer;
}

void RecordingHost::PumpEvents() {
  m_log.push_back("pump");
  ++m_pumps;
  if (m_onPump) m_onPump(m_pumps);
}

bool RecordingHost::AddResultRow(std::string path, std::string action, BYTE ok, std::string reason) {
  m_log.push_back("row " + path + "|" + action + "|" + std::to_string(ok));
  m_reasons.push_back(std::move(reason));
  return true;
}

void RecordingHost::CheckStopRequest() {
  ++m_checks;
  if (m_onCheck) m_onCheck(m_checks);
}

std::vector<std::string> RecordingHost::Lines(const std::string& kind) const {
  std::vector<std::string> lines;
  for (const std::string& line : m_log) {
    // The space is part of the match: kind "row" tests for "row ", and the text after those four
    // characters is returned. A bare "pump" line has no space, so m_pumps is the way to count
    // pumps.
    if (line.compare(0, kind.size() + 1, kind + " ") == 0)
      lines.push_back(line.substr(kind.size() + 1));
  }
  return lines;
}

std::string Question(const std::string& path) {
  return "Deleting " + path + "\n Are you sure?|Confirm";
}

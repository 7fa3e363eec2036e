// RecordingHost: the log and the hooks.
#include "tests/engine/recording_host.h"

void RecordingHost::SetStatusText(const char* text) {
  log.push_back(std::string("status ") + text);
  if (onStatus) onStatus(text);
}

void RecordingHost::ShowFoundCount(std::int32_t count) {
  log.push_back("found " + std::to_string(count));
}

bool RecordingHost::AskConfirmation(const std::string& text, const char* caption) {
  log.push_back("ask " + text + "|" + caption);
  if (onAsk) onAsk(text);
  return answer;
}

void RecordingHost::PumpEvents() {
  log.push_back("pump");
  ++pumps;
  if (onPump) onPump(pumps);
}

bool RecordingHost::AddResultRow(std::string path, std::string action, BYTE ok) {
  log.push_back("row " + path + "|" + action + "|" + std::to_string(ok));
  return true;
}

void RecordingHost::CheckStopRequest() {
  ++checks;
  if (onCheck) onCheck(checks);
}

std::vector<std::string> RecordingHost::Lines(const std::string& kind) const {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (line.compare(0, kind.size() + 1, kind + " ") == 0)
      lines.push_back(line.substr(kind.size() + 1));
  }
  return lines;
}

std::string Question(const std::string& path) {
  return "Deleting " + path + "\n Are you sure?|Confirm";
}

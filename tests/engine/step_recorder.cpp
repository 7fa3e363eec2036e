// StepRecorder: one active recorder, reached by the plain-function steps.
#include "tests/engine/step_recorder.h"

#include "platform/fs/base/file_services.h"

namespace {

// Stands in for the wipe's file operations: kSteps holds plain functions, which carry no object,
// so they find their recorder through this pointer. A StepRecorder must therefore be alive
// whenever a step runs, and a newer one takes over from an older one. Record merges equal
// neighbouring events as they arrive, and Events turns the runs into text.
StepRecorder* g_recorder = nullptr;  // the active recorder
HANDLE const  kFakeFile  = reinterpret_cast<HANDLE>(std::uintptr_t{0x1234});

void Record(const std::string& event) {
  auto& runs = g_recorder->m_runs;
  if (!runs.empty() && runs.back().first == event)
    ++runs.back().second;
  else
    runs.emplace_back(event, 1);
}

HANDLE Open(LPCSTR) {
  Record("open");
  return g_recorder->m_openFails ? INVALID_HANDLE_VALUE : kFakeFile;
}
bool Write(HANDLE file, DWORD count) {
  Record(file == kFakeFile ? "write " + std::to_string(count) : "write to a stray handle");
  g_recorder->m_written += count;
  return ++g_recorder->m_writes != g_recorder->m_failWriteAt;
}
void Rewind(HANDLE file) { Record(file == kFakeFile ? "rewind" : "rewind a stray handle"); }
void Close(HANDLE file) { Record(file == kFakeFile ? "close" : "close a stray handle"); }
bool Remove(LPCSTR) {
  Record("remove");
  if (g_recorder->m_removeFails && g_recorder->m_removeError != 0) SetLastError(g_recorder->m_removeError);
  return !g_recorder->m_removeFails;
}

}  // namespace

const WipeSteps StepRecorder::kSteps = {Open, Write, Rewind, Close, Remove};

StepRecorder::StepRecorder() { g_recorder = this; }
StepRecorder::~StepRecorder() { g_recorder = nullptr; }

std::vector<std::string> StepRecorder::Events() const {
  std::vector<std::string> events;
  for (const auto& [event, repeat] : m_runs)
    events.push_back(repeat == 1 ? event : event + " x" + std::to_string(repeat));
  return events;
}

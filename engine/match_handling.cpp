// Match handling: count, ask, then delete or wipe, one row per attempted delete.
#include "engine/match_handling.h"

#include <cstdint>
#include <string>

#include "engine/outcome_texts.h"
#include "platform/fs/base/file_services.h"
#include "platform/fs/base/user_waits.h"
#include "platform/utf8/shown_text.h"
#include "platform/verify.h"

bool ConfirmMatch(SweepState& state, SweepHost& host, const char* fullPath) {
  state.m_nFound += 1;
  host.ShowFoundCount(state.m_nFound);
  if (state.m_bConfirm != 0) {
    // the path as shown (shown_text.h): nothing in a name can pass for the question's text
    std::string question = std::string(kAskBefore) + ShownText(fullPath) + kAskAfter;
    const UserWait wait;  // the file layer's copies read before the answer are checked again
    state.m_bProceed = host.AskConfirmation(question, kAskCaption) ? 1 : 0;
  } else {
    state.m_bProceed = 1;
  }
  return state.m_bProceed != 0;
}

void ActOnMatch(SweepState& state, SweepHost& host, WIN32_FIND_DATAA& entry,
                const char* fullPath, const WipeSteps& steps) {
  TOLVANE_VERIFY(state.m_bProceed == 1, "a match is acted on only once the user agreed");
  // wanted: a matching directory was counted and asked about, and is still left alone
  if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;

  if (state.m_bWipe == 0) {
    if (DeleteFileA(fullPath))
      host.AddResultRow(fullPath, kDeletedText, 1, std::string());
    else
      host.AddResultRow(fullPath, kFailedText, 0, DescribeError(GetLastError()));
    return;
  }

  // wipe: the listing does not stat its entries, so the size is looked up here
  LoadFindDataSize(&entry);
  std::uint64_t size = std::uint64_t{entry.nFileSizeHigh} << 32 | entry.nFileSizeLow;
  WipeAndDelete(host, fullPath, size, steps);
}

void HandOverMatch(SweepState& state, SweepHost& host, WIN32_FIND_DATAA& entry,
                   const char* fullPath) {
  host.CheckStopRequest();
  if (state.m_bCancel != 0) return;  // stopped: the match is neither counted nor touched
  ConfirmMatch(state, host, fullPath);
  if (state.m_bProceed == 1) ActOnMatch(state, host, entry, fullPath);
}

// The wipe's steps and their order, and the 64-bit pass arithmetic, through the step seam.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/match_handling.h"
#include "engine/wipe.h"
#include "platform/fs/base/file_services.h"
#include "tests/engine/recording_host.h"
#include "tests/engine/step_recorder.h"
#include "tests/engine/sweep_fixture.h"
#include "tests/support/row_label.h"

namespace {

using Lines = std::vector<std::string>;

// Held in 64 bits so that products such as 4 * kGiB pass the 32-bit limit instead of overflowing
// an int.
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

struct PassCase {
  const char*   label;   // row name
  std::uint64_t size;    // listed size
  // A run of equal writes is folded into one entry with a count, so "write 65536 x2" means two
  // calls of 65536 bytes each.
  Lines         events;  // expected steps
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(PassCase)

class WipePassTest : public testing::TestWithParam<PassCase> {};

TEST_P(WipePassTest, ProbeRewindThenChunksAddingUpToSizeLessOne) {
  const PassCase& c = GetParam();
  StepRecorder recorder;
  RecordingHost host;

  // The steps are reached through the class, not through the object, yet they report to this
  // recorder, so it has to exist before the call.
  EXPECT_TRUE(WipeAndDelete(host, R"(C:\x)", c.size, StepRecorder::kSteps));

  EXPECT_EQ(recorder.Events(), c.events);
  EXPECT_EQ(recorder.m_written, c.size == 0 ? 0 : c.size);  // the probe's 1 plus size - 1
  // The number that ends a row is 1 after a successful delete and 0 after a failed one.
  EXPECT_EQ(host.m_log, Lines{R"(row C:\x| - deleted|1)"});
}

// The sizes sit on the edges of the 65536-byte chunk and above 32 bits. 65538 leaves 65537 after
// the probe: one full chunk and 1 byte. 5 GiB less one is 81919 full chunks and 65535 bytes. A
// size cut to 32 bits would turn 4 GiB + 1 into 1 and stop after the probe.
const PassCase kPassCases[] = {
    {"Empty", 0, {"open", "close", "remove"}},
    {"OneByte", 1, {"open", "write 1", "rewind", "close", "remove"}},
    {"TwoBytes", 2, {"open", "write 1", "rewind", "write 1", "close", "remove"}},
    {"OneChunk", 65536, {"open", "write 1", "rewind", "write 65535", "close", "remove"}},
    {"OneChunkAndOne", 65537, {"open", "write 1", "rewind", "write 65536", "close", "remove"}},
    {"OneChunkAndTwo",
     65538,
     {"open", "write 1", "rewind", "write 65536", "write 1", "close", "remove"}},
    {"FourGiBAndOne",
     4 * kGiB + 1,
     {"open", "write 1", "rewind", "write 65536 x65536", "close", "remove"}},
    {"FiveGiB",
     5 * kGiB,
     {"open", "write 1", "rewind", "write 65536 x81919", "write 65535", "close", "remove"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, WipePassTest, testing::ValuesIn(kPassCases),
                         RowLabel());

// --- failures ----------------------------------------------------------------------------

struct FailCase {
  const char* label;        // row name
  bool        openFails;    // the open fails
  // Counts from 1 and includes the probe, so 1 fails the probe and 3 fails the second chunk.
  int         failWriteAt;  // the write call that fails, 0: none
  bool        removeFails;  // the delete fails
  Lines       events;       // expected steps
  Lines       rows;         // expected host log
  bool        result;       // expected WipeAndDelete result
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(FailCase)

class WipeFailTest : public testing::TestWithParam<FailCase> {};

// The size 200000 leaves 199999 bytes after the probe: three chunks of 65536 make 196608, and 3391
// remain. A run that gets as far as the delete therefore makes five writes.
TEST_P(WipeFailTest, StopsAsTheFailureRequires) {
  const FailCase& c = GetParam();
  StepRecorder recorder;
  recorder.m_openFails   = c.openFails;
  recorder.m_failWriteAt = c.failWriteAt;
  recorder.m_removeFails = c.removeFails;
  RecordingHost host;

  EXPECT_EQ(WipeAndDelete(host, R"(C:\x)", 200000, StepRecorder::kSteps), c.result);
  EXPECT_EQ(recorder.Events(), c.events);
  EXPECT_EQ(host.m_log, c.rows);
}

// A failed open has nothing to close. A failed write still closes the handle but skips the delete,
// and neither case logs a row. Only a failed delete is reported to the host. The failing call is
// itself recorded, which is why ChunkFails shows two full chunks.
const FailCase kFailCases[] = {
    {"OpenFails", true, 0, false, {"open"}, {}, false},
    {"ProbeFails", false, 1, false, {"open", "write 1", "close"}, {}, false},
    {"ChunkFails",
     false, 3, false,
     {"open", "write 1", "rewind", "write 65536 x2", "close"},
     {}, false},
    {"DeleteFails",
     false, 0, true,
     {"open", "write 1", "rewind", "write 65536 x3", "write 3391", "close", "remove"},
     {R"(row C:\x| - I/O error; not deleted|0)"}, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, WipeFailTest, testing::ValuesIn(kFailCases),
                         RowLabel());

// A failed delete's row carries the remove step's own reason, never one left from before.
TEST(WipeFailReasonTest, TheRowTellsWhyTheRemoveStepFailed) {
  const struct {
    DWORD       removeError;  // what the failing remove sets; 0: nothing
    const char* reason;       // the row's reason
  } rows[] = {{EROFS, "Read-only file system"}, {EPERM, "Operation not permitted"}, {0, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reason);
    StepRecorder recorder;
    recorder.m_removeFails = true;
    recorder.m_removeError = row.removeError;
    RecordingHost host;
    SetLastError(EACCES);  // an earlier failure's

    EXPECT_FALSE(WipeAndDelete(host, R"(C:\x)", 10, StepRecorder::kSteps));
    EXPECT_EQ(host.Lines("row"), Lines{R"(C:\x| - I/O error; not deleted|0)"});
    EXPECT_EQ(host.m_reasons, Lines{row.reason});
  }
}

// Calls the real step rather than the recorder's. Neither handle can be written through, so a true
// result cannot depend on a write reaching a file.
TEST(WriteChunkTest, WritesNothingAndSucceeds) {
  EXPECT_TRUE(WriteChunk(INVALID_HANDLE_VALUE, 65536));
  EXPECT_TRUE(WriteChunk(nullptr, 1));
}

// --- the listed size reaches the pass ----------------------------------------------------

struct SizeCase {
  const char*   label;   // row name
  long long     size;    // the file's size on disk (sparse); -1: removed before acting
  Lines         events;  // expected steps
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(SizeCase)

class WipeSizeTest : public SweepFixture, public testing::WithParamInterface<SizeCase> {};

// The size is looked up when ActOnMatch runs, not kept from when the entry was listed: a 10-byte
// file removed in between is passed on as size 0, which gives no writes at all.
TEST_P(WipeSizeTest, ActOnMatchTakesTheSizeFromTheOpenListing) {
  const SizeCase& c = GetParam();
  m_tree.MakeSized("Work/big", c.size < 0 ? 10 : c.size);
  UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Root()}});
  m_state.m_bWipe = 1;
  m_state.m_bProceed = 1;  // the user said yes

  WIN32_FIND_DATAA data;
  // The order of entries is not fixed, so the loop below steps past the others, and fails the test
  // if the listing ends before "big" turns up.
  HANDLE listing = FindFirstFileA(R"(C:\Work\*.*)", &data);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);
  while (std::string(data.cFileName) != "big") ASSERT_TRUE(FindNextFileA(listing, &data));
  if (c.size < 0) std::remove(m_tree.Real("Work/big").c_str());
  {
    StepRecorder recorder;
    // Has to run before FindClose, because the size comes through the listing that is still open.
    ActOnMatch(m_state, m_host, data, R"(C:\Work\big)", StepRecorder::kSteps);
    EXPECT_EQ(recorder.Events(), c.events);
  }
  FindClose(listing);
  EXPECT_EQ(m_host.m_log, Lines{R"(row C:\Work\big| - deleted|1)"});
}

// 70000 less the probe is 69999, or 65536 + 4463. For 2^32 + 5 the low half alone is 5, which
// would give just a single write of 4 after the probe; the 65536 full chunks show that the high
// half is used too.
const SizeCase kSizeCases[] = {
    {"Small",
     70000,
     {"open", "write 1", "rewind", "write 65536", "write 4463", "close", "remove"}},
    {"HighHalf",
     (1LL << 32) + 5,
     {"open", "write 1", "rewind", "write 65536 x65536", "write 4", "close", "remove"}},
    {"Vanished", -1, {"open", "close", "remove"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, WipeSizeTest, testing::ValuesIn(kSizeCases),
                         RowLabel());

}  // namespace

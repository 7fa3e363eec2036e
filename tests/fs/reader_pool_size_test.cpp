// The read-ahead's pool size: doubled while work waits and each doubling brings more
// directories per second, halved back after one that brought too little, shrunk without
// work; never past the cores while reads return without waiting. And the periods it is
// judged by: what ends one, what makes a backlog, when the disk's waits dominate.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <vector>

#include "platform/fs/cache/reader_pool_size.h"
#include "tests/support/row_label.h"

namespace {

// One period as the readers saw it, and the size wanted after it.
struct Period {
  double rate;       // directories per second
  bool   backlog;    // work waited all period long
  bool   diskBound;  // most sampled reads waited on the disk
  int    wanted;     // expected size after it
};

struct PoolCase {
  const char*         label;    // row name
  int                 cores;    // the machine's
  std::vector<Period> periods;  // in order, from a fresh pool
};

TOLVANE_ROW_PRINTS_ITS_LABEL(PoolCase)

class PoolSizeTest : public testing::TestWithParam<PoolCase> {};

TEST_P(PoolSizeTest, SizeFollowsWhatTheDiskGives) {
  ReaderPoolSize pool(GetParam().cores);
  EXPECT_EQ(pool.Wanted(), std::min(ReaderPoolSize::kFirst, GetParam().cores));
  int at = 0;
  for (const Period& p : GetParam().periods) {
    EXPECT_EQ(pool.PeriodEnded(p.rate, p.backlog, p.diskBound), p.wanted) << "period " << at;
    EXPECT_EQ(pool.Wanted(), p.wanted) << "period " << at;
    ++at;
  }
}

constexpr int kFirst = ReaderPoolSize::kFirst;
constexpr bool kDisk = true;   // the disk's waits dominate
constexpr bool kWarm = false;  // reads return without waiting

std::vector<Period> HeldThenTried() {
  // a doubling undone holds for kHoldPeriods periods, then is tried again
  std::vector<Period> periods = {{100, true, kDisk, 2 * kFirst}, {105, true, kDisk, kFirst}};
  for (int i = 1; i < ReaderPoolSize::kHoldPeriods; ++i) periods.push_back({100, true, kDisk, kFirst});
  periods.push_back({100, true, kDisk, 2 * kFirst});
  return periods;
}

std::vector<Period> GrowsToTheMost() {
  // waiting on the disk, each doubling doubles the rate: 4, 8, 16, 32, 64 and no further
  std::vector<Period> periods;
  double rate = 100;
  for (int wanted = 2 * kFirst; wanted <= ReaderPoolSize::kMost; wanted *= 2) {
    periods.push_back({rate, true, kDisk, wanted});
    rate *= 2;
  }
  periods.push_back({rate, true, kDisk, ReaderPoolSize::kMost});
  periods.push_back({rate, true, kDisk, ReaderPoolSize::kMost});
  return periods;
}

std::vector<Period> WarmStopsAtTheCores() {
  // reads that never wait: 4, 8 on 8 cores, then no further however the rate rises
  std::vector<Period> periods = {{100, true, kWarm, 8}, {200, true, kWarm, 8}};
  for (int i = 0; i < 20; ++i) periods.push_back({400.0 * (i + 1), true, kWarm, 8});
  return periods;
}

const PoolCase kPoolCases[] = {
    // label                               cores  periods: rate, backlog, disk, wanted after
    {"NoWorkWaitingStaysSmall",              8, {{5000, false, kDisk, kFirst}, {9000, false, kWarm, kFirst}}},
    {"DoublingKeptWhileTheRateRises",       64, {{100, true, kDisk, 8}, {200, true, kDisk, 16}, {400, true, kDisk, 32}}},
    {"DoublingUndoneWhenTheRateStays",       8, {{100, true, kDisk, 8}, {110, true, kDisk, kFirst}}},
    {"DoublingUndoneEvenWithoutWork",        8, {{100, true, kDisk, 8}, {100, false, kDisk, kFirst}}},
    {"KeptThenShrinksOneAtATimeWithoutWork", 8,
     {{100, true, kDisk, 8}, {200, false, kDisk, 7}, {200, false, kDisk, 6}, {200, false, kDisk, 5},
      {200, false, kDisk, kFirst}, {200, false, kDisk, kFirst}}},
    {"HeldAfterAnUndoneDoubling",            8, HeldThenTried()},
    {"GrowsToTheMostWhileTheDiskWaits",      8, GrowsToTheMost()},
    {"WarmStopsAtTheCores",                  8, WarmStopsAtTheCores()},
    {"WarmOnSixCoresStopsAtSix",             6, {{100, true, kWarm, 6}, {200, true, kWarm, 6}}},
    {"TwoCoresStartWithTwo",                 2, {{100, true, kWarm, 2}, {100, false, kWarm, 2}}},
    {"DiskPastTheCoresThenWarmBackAtOnce",   8,
     {{100, true, kDisk, 8}, {200, true, kDisk, 16}, {400, true, kDisk, 32}, {800, true, kWarm, 8},
      {800, true, kWarm, 8}}},
};

INSTANTIATE_TEST_SUITE_P(Rows, PoolSizeTest, testing::ValuesIn(kPoolCases), RowLabel());

// --- the periods ---------------------------------------------------------------------------

using Clock = ReaderPoolPeriod::Clock;
constexpr int kNot = ReaderPoolPeriod::kNotSampled;

// Reads `count` directories into `period`, every one sampled as `sampled`; true when the
// last of them ended the period.
bool ReadSome(ReaderPoolPeriod* period, std::uint64_t count, int sampled = kNot) {
  bool ended = false;
  for (std::uint64_t i = 0; i < count; ++i) ended = period->DirectoryRead(sampled);
  return ended;
}

TEST(PoolPeriod, EndsAfterItsLengthAndTheNextBeginsAfresh) {
  const Clock::time_point start = Clock::now();
  ReaderPoolPeriod period(start);
  EXPECT_FALSE(ReadSome(&period, ReaderPoolPeriod::kLength - 1));
  EXPECT_TRUE(period.DirectoryRead(kNot));
  period.ReaderWaited();
  const ReaderPoolPeriod::Figures first = period.End(start + std::chrono::seconds(2), true, 0);
  EXPECT_DOUBLE_EQ(first.rate, ReaderPoolPeriod::kLength / 2.0);
  EXPECT_FALSE(first.backlog);
  // the next period counts from zero: its own length, its own waits
  EXPECT_FALSE(ReadSome(&period, ReaderPoolPeriod::kLength - 1));
  EXPECT_TRUE(period.DirectoryRead(kNot));
  const ReaderPoolPeriod::Figures second = period.End(start + std::chrono::seconds(3), true, 0);
  EXPECT_DOUBLE_EQ(second.rate, ReaderPoolPeriod::kLength / 1.0);
  EXPECT_TRUE(second.backlog);
}

// What one period saw, and the figures it ends with.
struct FiguresCase {
  const char* label;      // row name
  int         waits;      // readers' waits for work begun in it
  int         waiting;    // readers waiting at its end
  bool        workLeft;   // work pending at its end
  int         blocked;    // sampled reads that waited
  int         returned;   // sampled reads that did not
  bool        backlog;    // expected
  bool        diskBound;  // expected
};

TOLVANE_ROW_PRINTS_ITS_LABEL(FiguresCase)

class PoolPeriodFigures : public testing::TestWithParam<FiguresCase> {};

TEST_P(PoolPeriodFigures, BacklogAndDiskWaitsAreWhatTheReadersSaw) {
  const FiguresCase& c = GetParam();
  const Clock::time_point start = Clock::now();
  ReaderPoolPeriod period(start);
  for (int i = 0; i < c.waits; ++i) period.ReaderWaited();
  ReadSome(&period, c.blocked, 1);
  ReadSome(&period, c.returned, 0);
  ReadSome(&period, ReaderPoolPeriod::kLength - c.blocked - c.returned);
  const ReaderPoolPeriod::Figures figures =
      period.End(start + std::chrono::seconds(1), c.workLeft, c.waiting);
  EXPECT_EQ(figures.backlog, c.backlog);
  EXPECT_EQ(figures.diskBound, c.diskBound);
}

const FiguresCase kFiguresCases[] = {
    // label                    waits waiting work  blocked returned  backlog disk
    {"NobodyWaitedWorkLeft",      0,    0,    true,   0,     16,       true,   false},
    {"OneWaitIsNoBacklog",        1,    0,    true,   0,     16,       false,  false},
    {"StillWaitingIsNoBacklog",   0,    1,    true,   0,     16,       false,  false},
    {"NothingLeftIsNoBacklog",    0,    0,    false,  0,     16,       false,  false},
    {"MostSampledReadsWaited",    0,    0,    true,   9,      7,       true,   true},
    {"HalfIsNotMost",             0,    0,    true,   8,      8,       true,   false},
    {"NoneSampledIsWarm",         0,    0,    true,   0,      0,       true,   false},
};

INSTANTIATE_TEST_SUITE_P(Rows, PoolPeriodFigures, testing::ValuesIn(kFiguresCases), RowLabel());

}  // namespace

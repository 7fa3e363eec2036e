// The read-ahead's pool size: doubled while work waits and each doubling brings more
// directories per second, halved back after one that brought too little, shrunk without work.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/fs/cache/reader_pool_size.h"
#include "tests/support/row_label.h"

namespace {

// One period as the readers saw it, and the size wanted after it.
struct Period {
  double rate;     // directories per second
  bool   backlog;  // work waited all period long
  int    wanted;   // expected size after it
};

struct PoolCase {
  const char*         label;    // row name
  std::vector<Period> periods;  // in order, from a fresh pool
};

TOLVANE_ROW_PRINTS_ITS_LABEL(PoolCase)

class PoolSizeTest : public testing::TestWithParam<PoolCase> {};

TEST_P(PoolSizeTest, SizeFollowsWhatTheDiskGives) {
  ReaderPoolSize pool;
  EXPECT_EQ(pool.Wanted(), ReaderPoolSize::kFirst);
  int at = 0;
  for (const Period& p : GetParam().periods) {
    EXPECT_EQ(pool.PeriodEnded(p.rate, p.backlog), p.wanted) << "period " << at;
    EXPECT_EQ(pool.Wanted(), p.wanted) << "period " << at;
    ++at;
  }
}

constexpr int kFirst = ReaderPoolSize::kFirst;

std::vector<Period> HeldThenTried() {
  // a doubling undone holds for kHoldPeriods periods, then is tried again
  std::vector<Period> periods = {{100, true, 2 * kFirst}, {105, true, kFirst}};
  for (int i = 1; i < ReaderPoolSize::kHoldPeriods; ++i) periods.push_back({100, true, kFirst});
  periods.push_back({100, true, 2 * kFirst});
  return periods;
}

std::vector<Period> GrowsToTheMost() {
  // each doubling doubles the rate: 4, 8, 16, 32, 64 and no further
  std::vector<Period> periods;
  double rate = 100;
  for (int wanted = 2 * kFirst; wanted <= ReaderPoolSize::kMost; wanted *= 2) {
    periods.push_back({rate, true, wanted});
    rate *= 2;
  }
  periods.push_back({rate, true, ReaderPoolSize::kMost});
  periods.push_back({rate, true, ReaderPoolSize::kMost});
  return periods;
}

const PoolCase kPoolCases[] = {
    {"NoWorkWaitingStaysSmall", {{5000, false, kFirst}, {9000, false, kFirst}}},
    {"DoublingKeptWhileTheRateRises", {{100, true, 8}, {200, true, 16}, {400, true, 32}}},
    {"DoublingUndoneWhenTheRateStays", {{100, true, 8}, {110, true, kFirst}}},
    {"DoublingUndoneEvenWithoutWork", {{100, true, 8}, {100, false, kFirst}}},
    {"KeptThenShrinksOneAtATimeWithoutWork",
     {{100, true, 8}, {200, false, 7}, {200, false, 6}, {200, false, 5}, {200, false, kFirst},
      {200, false, kFirst}}},
    {"HeldAfterAnUndoneDoubling", HeldThenTried()},
    {"GrowsToTheMostAndNoFurther", GrowsToTheMost()},
};

INSTANTIATE_TEST_SUITE_P(Rows, PoolSizeTest, testing::ValuesIn(kPoolCases), RowLabel());

}  // namespace

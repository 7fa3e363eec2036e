// A read-ahead reader stalled inside a file system's call never holds the walk or the end of
// a sweep: the drive's directory slow/ has its first OPENDIR (or its first READDIR) taken by
// a reader and held by the server; a Cancel at the next pump shows its note, and the sweep
// returns, while the request is still held. The readers end once it is answered.
// The order is what counts, not the time: the test's watchdog answers the request after a
// while only so that a walk that waits for the reader ends at all, in the wrong order.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/cache/testing.h"
#include "tests/engine/sweep_fixture.h"
#include "tests/support/held_fuse.h"
#include "tests/support/row_label.h"
#include "tests/support/test_namespaces.h"

namespace {

using Lines = std::vector<std::string>;

struct HeldCase {
  const char*    label;  // row name
  HeldFuse::Hold hold;   // which request of slow/ the server holds
};

TOLVANE_ROW_PRINTS_ITS_LABEL(HeldCase)

// Answers the held request after `seconds` unless stopped first.
class Watchdog {
 public:
  Watchdog(HeldFuse& fuse, int seconds)
      : m_thread([this, &fuse, seconds] {
          std::unique_lock<std::mutex> lock(m_mutex);
          m_stop.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; });
          fuse.Release();
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_done = true;
    }
    m_stop.notify_all();
    m_thread.join();
  }

 private:
  std::mutex              m_mutex;        // guards m_done
  std::condition_variable m_stop;         // m_done was set
  bool                    m_done = false; // the test is over
  std::thread             m_thread;       // the waiting thread
};

class StalledReader : public SweepFixture, public testing::WithParamInterface<HeldCase> {};

TEST_P(StalledReader, CancelTakesEffectWhileTheRequestIsHeld) {
  m_tree.Make({"drive/"});
  HeldFuse fuse(m_tree.Real("drive"), GetParam().hold);
  TOLVANE_REQUIRE_ROOT(fuse.Mounted(), fuse.Why());
  UseDrives({Drive{'C', DRIVE_FIXED, m_tree.Real("drive")}});
  Lines order;  // what happened, in order
  {
    Watchdog watchdog(fuse, 20);
    m_host.m_onPump = [&](int pump) {
      if (pump == 1) order.push_back(fuse.WaitUntilHeld(10000) ? "reader held" : "never held");
      if (pump != 2) return;
      m_state.m_bCancel = 1;  // the Cancel press, as the window handles it
      order.push_back(fuse.Holding() ? "note, request held" : "note, request answered");
    };
    Sweep("plan.txt");
    order.push_back(fuse.Holding() ? "returned, request held" : "returned, request answered");
  }
  fuse.Release();

  EXPECT_EQ(order, (Lines{"reader held", "note, request held", "returned, request held"}));
  EXPECT_EQ(m_host.Lines("ask"), (Lines{Question(R"(C:\a\plan.txt)"), Question(R"(C:\slow\plan.txt)")}));
  EXPECT_TRUE(ReadAhead::ReadersEndWithin(std::chrono::seconds(10)));
}

const HeldCase kHeldCases[] = {
    {"OpendirHeld", HeldFuse::Hold::kOpendir},
    {"ReaddirHeld", HeldFuse::Hold::kReaddir},
};

INSTANTIATE_TEST_SUITE_P(Requests, StalledReader, testing::ValuesIn(kHeldCases), RowLabel());

}  // namespace

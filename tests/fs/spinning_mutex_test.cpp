// The copy store's mutex excludes: threads that each add to one plain count under it, at
// once, leave the sum of what they added (and the thread-sanitizer build sees no race).
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/fs/cache/spinning_mutex.h"

namespace {

TEST(SpinningMutexTest, OneHolderAtATime) {
  constexpr int kThreads = 4;
  constexpr long kAdds = 20000;
  SpinningMutex mutex;
  long count = 0;  // plain: only the mutex keeps the adds apart
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (long i = 0; i < kAdds; ++i) {
        std::lock_guard<SpinningMutex> lock(mutex);
        const long seen = count;
        count = seen + 1;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(count, kThreads * kAdds);
}

}  // namespace

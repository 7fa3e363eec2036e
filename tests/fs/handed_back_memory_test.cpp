// Copy memory: a block a reader thread made and another thread lets go is handed back, not
// freed there, until a reader frees what was handed back; every other block is freed at
// once; and what is handed back stays within its bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/fs/read/handed_back_memory.h"

namespace {

// Runs `work` on a thread marked as a reader, to its end.
template <class Work>
void OnAReader(Work work) {
  std::thread reader([&] {
    MarkThreadAsReader();
    work();
  });
  reader.join();
}

class HandedBackMemoryTest : public testing::Test {
 protected:
  void SetUp() override { FreeHandedBackMemory(); }
  void TearDown() override { FreeHandedBackMemory(); }
};

TEST_F(HandedBackMemoryTest, AReadersBlockLetGoElsewhereWaitsForAReaderToFreeIt) {
  void* block = nullptr;
  OnAReader([&] { block = AllocateCopyMemory(100); });
  FreeCopyMemory(block);  // this thread is not a reader
  EXPECT_GT(HandedBackBytes(), 100u);
  OnAReader([] { FreeHandedBackMemory(); });
  EXPECT_EQ(HandedBackBytes(), 0u);
}

TEST_F(HandedBackMemoryTest, EveryOtherBlockIsFreedAtOnce) {
  void* mine = AllocateCopyMemory(100);
  FreeCopyMemory(mine);  // made and let go here
  OnAReader([] { FreeCopyMemory(AllocateCopyMemory(100)); });  // a reader's own
  void* made = AllocateCopyMemory(100);
  OnAReader([&] { FreeCopyMemory(made); });  // made here, let go by a reader
  FreeCopyMemory(nullptr);
  EXPECT_EQ(HandedBackBytes(), 0u);
}

TEST_F(HandedBackMemoryTest, WhatIsHandedBackStaysWithinItsBound) {
  constexpr std::size_t kBlock = 4096;
  std::vector<void*> blocks;
  OnAReader([&] {
    for (std::size_t made = 0; made < 4 * kMostHandedBack; made += kBlock)
      blocks.push_back(AllocateCopyMemory(kBlock));
  });
  for (void* block : blocks) {
    FreeCopyMemory(block);
    ASSERT_LE(HandedBackBytes(), kMostHandedBack);
  }
}

TEST_F(HandedBackMemoryTest, BlocksHoldWhatIsWrittenInThem) {
  char* block = static_cast<char*>(AllocateCopyMemory(64));
  for (int i = 0; i < 64; ++i) block[i] = static_cast<char>(i);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(block[i], static_cast<char>(i));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
  FreeCopyMemory(block);
}

}  // namespace

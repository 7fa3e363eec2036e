// Listing copies' memory: blocks that say which kind of thread made them, and those handed
// back by the walk for the readers to free.
#include "platform/fs/read/handed_back_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// In front of every block; `next` links it while it is handed back.
struct alignas(std::max_align_t) Header {
  Header*     next;
  std::size_t bytes;       // the block's own bytes, the header's besides
  bool        fromReader;  // made by a reader thread
};

thread_local bool t_reader = false;  // the calling thread is a reader

std::atomic<Header*>     g_handedBack{nullptr};  // a stack of blocks to free
std::atomic<std::size_t> g_handedBackBytes{0};

void FreeChain(Header* header) {
  while (header) {
    Header* next = header->next;
    std::free(header);
    header = next;
  }
}

}  // namespace

void MarkThreadAsReader() { t_reader = true; }

void* AllocateCopyMemory(std::size_t bytes) {
  void* raw = std::malloc(sizeof(Header) + bytes);
  if (!raw) throw std::bad_alloc();
  Header* header = static_cast<Header*>(raw);
  header->next = nullptr;
  header->bytes = sizeof(Header) + bytes;
  header->fromReader = t_reader;
  return header + 1;
}

void FreeCopyMemory(void* block) {
  if (!block) return;
  Header* header = static_cast<Header*>(block) - 1;
  if (!header->fromReader || t_reader) {
    std::free(header);
    return;
  }
  // a reader's block let go on the walk's thread: handed back, for a reader to free; once
  // pushed, a reader may free it at any moment, so nothing of it is read after the push
  const std::size_t bytes = header->bytes;
  header->next = g_handedBack.load(std::memory_order_relaxed);
  while (!g_handedBack.compare_exchange_weak(header->next, header, std::memory_order_release,
                                             std::memory_order_relaxed)) {
  }
  if (g_handedBackBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes > kMostHandedBack)
    FreeHandedBackMemory();
}

void FreeHandedBackMemory() {
  if (!g_handedBack.load(std::memory_order_relaxed)) return;
  // the whole stack at once: no block is read by two threads, so no ABA
  Header* chain = g_handedBack.exchange(nullptr, std::memory_order_acquire);
  std::size_t bytes = 0;
  for (Header* h = chain; h; h = h->next) bytes += h->bytes;
  g_handedBackBytes.fetch_sub(bytes, std::memory_order_relaxed);
  FreeChain(chain);
}

std::size_t HandedBackBytes() { return g_handedBackBytes.load(std::memory_order_relaxed); }
